// The built program, headless, driven by a script from launch through the level map into the
// spa, all seventeen steps to the celebration, and out by the next button to the hair salon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(SpaScriptTest, TheProgramPlaysEveryStepToTheCelebrationAndLeavesForTheSalon) {
    testsupport::ScratchDir dir;
    const std::string script = std::string(LUMETTA_TEST_FIXTURES) + "/spa/all_steps_in_spa.txt";
    const testsupport::ProgramRun run = testsupport::runProgram(
        dir, {"--headless", "--trace", "--seed", "3", "--data", dir.path() + "data", "--script", script});
    ASSERT_GE(run.status, 0) << "the program did not exit normally";
    if (run.status == 3) GTEST_SKIP() << "no GL context on this machine: " << run.err;
    ASSERT_EQ(run.status, 0) << run.err;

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
