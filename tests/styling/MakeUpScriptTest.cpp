// The built program, headless, driven by a script from launch through the level map into
// make-up, an item of every category until the completion burst, and out by the next button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScriptRun.h"

namespace {

TEST(MakeUpScriptTest, TheProgramWalksIntoMakeUpCompletesTheLookAndLeavesForDressUp) {
    testsupport::ScratchDir dir;
    const testsupport::ProgramRun run = testsupport::runScript(dir, "styling/makeup_walk.txt", 5);
    ASSERT_SCRIPT_RAN(run);

    const std::vector<std::string> lines = run.lines();
    // The first line at or after `from` holding the text.
    auto next = [&lines](const std::string& text, std::size_t from) {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return i;
        return lines.size();
    };
    // The whole scene is built, and reports itself, before its iris starts.
    const std::size_t report = next("sendScreen (Ljava/lang/String;)V Lumetta : MakeUp", 0);
    const std::size_t in = next("transition 1 MakeUp", report);
    const std::size_t scene = next("scene MakeUp", in);
    ASSERT_LT(scene, lines.size()) << run.out;
    // Eleven items and the gloss, each with its burst; then the one completion burst.
    const std::size_t done = next(" PARTICLE.mp3 loop=0", scene);
    ASSERT_LT(done, lines.size()) << run.out;
    int bursts = 0;
    for (std::size_t i = scene; i < done; ++i) bursts += lines[i].find(" particle 1.mp3 loop=0") != std::string::npos;
    EXPECT_EQ(bursts, 12);
    const std::size_t out = next("transition 1 Dressup", done);
    ASSERT_LT(out, lines.size());
    EXPECT_EQ(next(" PARTICLE.mp3 loop=0", done + 1), lines.size()) << "the celebration runs once";
    EXPECT_EQ(next("effect stopall", done), lines.size()) << "the next button lets the sounds play on";
    EXPECT_LT(next("scene Dressup", out), lines.size());
}

}  // namespace
