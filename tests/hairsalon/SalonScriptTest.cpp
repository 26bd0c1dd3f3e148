// The built program, headless, driven by a script from launch into the hair salon, through a cut
// with the scissors and out by the next button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

namespace {

TEST(SalonScriptTest, TheProgramWalksIntoTheHairSalonCutsAndLeavesForMakeUp) {
    testsupport::ScratchDir dir;
    const std::string script = std::string(LUMETTA_TEST_FIXTURES) + "/hairsalon/cut_in_salon.txt";
    const testsupport::ProgramRun run = testsupport::runProgram(
        dir, {"--headless", "--trace", "--seed", "3", "--data", dir.path() + "data", "--script", script});
    ASSERT_GE(run.status, 0) << "the program did not exit normally";
    if (run.status == 3) GTEST_SKIP() << "no GL context on this machine: " << run.err;
    ASSERT_EQ(run.status, 0) << run.err;

    const std::vector<std::string> lines = run.lines();
    // The first line from `from` on that matches the pattern, where one "*" stands for any text.
    auto find = [&](const std::string& pattern, std::size_t from = 0) {
        const std::size_t star = pattern.find('*');
        const std::string head = pattern.substr(0, star);
        const std::string tail = star == std::string::npos ? "" : pattern.substr(star + 1);
        for (std::size_t i = from; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (star == std::string::npos ? line == pattern
                                          : line.size() >= head.size() + tail.size() && line.rfind(head, 0) == 0 &&
                                                line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
                return i;
        }
        return lines.size();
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
        if (lines[i].rfind("effect play ", 0) == 0 && lines[i].size() > suffix.size() &&
            lines[i].compare(lines[i].size() - suffix.size(), suffix.size(), suffix) == 0) {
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
