// The C-style source must give one sequence per seed whatever the compiler and standard library,
// so that a seeded script run repeats on every machine; scripted values still come first.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Random.h"

namespace {

std::vector<int> draw(int n) {
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(engine::crand());
    return values;
}

TEST(RandomTest, CRandGivesTheSameSequenceForASeedEverywhere) {
    // Worked out by hand from the generator's definition, not by running it.
    struct Case {
        uint64_t seed;
        std::vector<int> values;
    };
    for (const Case& c : {Case{1, {908834774, 1093944153, 1392341196, 822192870, 1708211034}},
                          Case{3, {243117059, 697555963, 1577179715, 743368138, 1329489204}}}) {
        engine::seedRandom(c.seed);
        EXPECT_EQ(draw(5), c.values) << "seed " << c.seed;
    }
}

TEST(RandomTest, CRandStaysInRangeAndScriptedValuesComeFirst) {
    engine::seedRandom(7);
    for (int v : draw(2000)) {
        ASSERT_GE(v, 0);
        ASSERT_LE(v, engine::kCRandMax);
    }
    engine::seedRandom(1);
    engine::scriptCRand({42, 359});
    EXPECT_EQ(draw(3), (std::vector<int>{42, 359, 908834774}));
    // Seeding again drops what was scripted and starts the sequence over.
    engine::scriptCRand({5});
    engine::seedRandom(1);
    EXPECT_EQ(engine::crand(), 908834774);
}

}  // namespace
