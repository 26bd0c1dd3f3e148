// The built program, headless, driven by a script from launch into the hair salon, through a cut
// with the scissors and out by the next button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScriptRun.h"

namespace {

TEST(SalonScriptTest, TheProgramWalksIntoTheHairSalonCutsAndLeavesForMakeUp) {
    testsupport::ScratchDir dir;
    const testsupport::ProgramRun run = testsupport::runScript(dir, "hairsalon/cut_in_salon.txt", 3);
    ASSERT_SCRIPT_RAN(run);

    const std::vector<std::string> lines = run.lines();
    auto find = [&](const std::string& pattern, std::size_t from = 0) {
        return testsupport::findLine(lines, pattern, from);
    };
    const std::size_t in = find("transition 1 HairSalon");
    const std::size_t salon = find("scene HairSalon", in);
    ASSERT_LT(salon, lines.size()) << run.out;
    const std::size_t voice = find("effect play * THIS HAIR CUT LOOKS SO BEAUTIFUL .mp3 loop=0", salon);
    ASSERT_LT(voice, lines.size());
    // The loop starts once and stops by its own id when the finger lifts.
    std::size_t loop = lines.size();
    std::string loopId;
    for (std::size_t i = salon; i < lines.size(); ++i) {
        const std::string suffix = " scissor cut.mp3 loop=1";
        if (lines[i].size() > suffix.size() && testsupport::matchesLine(lines[i], "effect play *" + suffix)) {
            EXPECT_EQ(loop, lines.size()) << "a second loop at line " << i;
            loop = i;
            loopId = lines[i].substr(12, lines[i].size() - 12 - suffix.size());
        }
    }
    ASSERT_LT(loop, lines.size());
    EXPECT_LT(find("effect stop " + loopId, loop), lines.size());
    const std::size_t leave = find("transition 1 MakeUp", loop);
    EXPECT_LT(find("effect stopall", loop), leave);
    EXPECT_LT(find("scene MakeUp", leave), lines.size());
}

}  // namespace
