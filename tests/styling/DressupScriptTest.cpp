// The built program, headless, walked from launch into dress-up, dressed until done and out by
// the next button, by a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ScriptRun.h"

namespace {

TEST(DressupScriptTest, TheProgramDressesHerUntilDoneAndLeavesByNext) {
    testsupport::ScratchDir dir;
    const testsupport::ProgramRun run = testsupport::runScript(dir, "styling/dressup_walk.txt", 7);
    ASSERT_SCRIPT_RAN(run);

    std::vector<std::string> scenes, effects;
    bool inDressup = false;
    for (const std::string& line : run.lines()) {
        if (line.rfind("scene ", 0) == 0 || line.rfind("transition ", 0) == 0) scenes.push_back(line);
        if (line.rfind("transition ", 0) == 0) inDressup = line == "transition 1 Dressup";
        // "effect play ID FILE loop=0": the file, from the iris into dress-up to the one out.
        if (line.rfind("effect play ", 0) == 0 && inDressup) {
            const std::string rest = line.substr(line.find(' ', 12) + 1);
            effects.push_back(rest.substr(0, rest.rfind(" loop=")));
        }
    }
    const std::vector<std::string> tail(scenes.end() - std::min<std::size_t>(scenes.size(), 4), scenes.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"transition 1 Dressup", "scene Dressup", "transition 1 CameraView",
                                              "scene CameraView"}));
    auto count = [&](auto predicate) { return std::count_if(effects.begin(), effects.end(), predicate); };
    // Six items put on: five sparkle (the dress does not), six small bursts, then the finale.
    EXPECT_EQ(count([](const std::string& e) { return e.rfind("Sparkle ", 0) == 0; }), 5);
    EXPECT_EQ(count([](const std::string& e) { return e == "particle 1.mp3"; }), 6);
    EXPECT_EQ(count([](const std::string& e) { return e == "PARTICLE.mp3"; }), 1);
    EXPECT_EQ(count([](const std::string& e) { return e.rfind("I AM LOOKING SO BEAUTIFUL", 0) == 0; }), 1);
    EXPECT_EQ(count([](const std::string& e) { return e == "IT'S TIME FOR DRESS UP.mp3"; }), 1);
}

}  // namespace
