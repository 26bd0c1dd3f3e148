// The built program, headless, driven by a script from launch through the level map into the
// spa, all seventeen steps to the celebration, and out by the next button to the hair salon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScriptRun.h"

namespace {

using testsupport::endsWith;

TEST(SpaScriptTest, TheProgramPlaysEveryStepToTheCelebrationAndLeavesForTheSalon) {
    testsupport::ScratchDir dir;
    const testsupport::ProgramRun run = testsupport::runScript(dir, "spa/all_steps_in_spa.txt", 3);
    ASSERT_SCRIPT_RAN(run);

    // The trace in order: into the spa, each step's burst, the one celebration, out to the salon.
    const std::vector<std::string> lines = run.lines();
    std::size_t at = 0;
    auto next = [&](auto&& matches) {
        while (at < lines.size() && !matches(lines[at])) ++at;
        return at < lines.size();
    };
    ASSERT_TRUE(next([](const std::string& l) { return l == "scene Spaview"; })) << run.out;
    int bursts = 0, celebrations = 0;
    std::size_t celebration = lines.size();
    for (std::size_t i = at; i < lines.size(); ++i) {
        if (lines[i].rfind("effect play ", 0) != 0) continue;
        if (endsWith(lines[i], " particle 1.mp3 loop=0")) ++bursts;
        if (endsWith(lines[i], " PARTICLE.mp3 loop=0")) {
            ++celebrations;
            celebration = i;
        }
    }
    // Sixteen step bursts: the slices' two steps share one.
    EXPECT_EQ(bursts, 16);
    EXPECT_EQ(celebrations, 1);
    at = celebration;
    EXPECT_TRUE(next([](const std::string& l) { return l == "transition 1 HairSalon"; }));
    EXPECT_TRUE(next([](const std::string& l) { return l == "scene HairSalon"; }));
}

}  // namespace
