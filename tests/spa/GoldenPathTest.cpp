// All seventeen steps as a player plays them, page by page, to the one celebration.
#include <gtest/gtest.h>

#include "spa/SpaTest.h"
#include "spa/Spaview.h"

using lumetta::test::SpaTest;

TEST_F(SpaTest, AllSeventeenStepsEndInOneCelebration) {
    Spaview* s = enterSpa();
    game.clearSounds();
    playAllSteps();
    for (int id : Spaview::kScoredSteps) EXPECT_TRUE(s->stepDone[id]) << "step " << id;
    EXPECT_EQ(s->completionShown, 1);
    EXPECT_EQ(countEffect("PARTICLE.mp3"), 1u);
    // Further touches do not celebrate again.
    tapAt(engine::Vec2(400, 480));
    tapAt(engine::Vec2(400, 480));
    EXPECT_EQ(countEffect("PARTICLE.mp3"), 1u);
}
