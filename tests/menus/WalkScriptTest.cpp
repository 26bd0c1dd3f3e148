// The built program, headless, walked from launch to the level map and back by a script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

namespace {

TEST(WalkScriptTest, TheProgramWalksFromLaunchToTheLevelMapAndBack) {
    testsupport::ScratchDir dir;
    const std::string script = std::string(LUMETTA_TEST_FIXTURES) + "/menus/walk_to_level_map.txt";
    const testsupport::ProgramRun run =
        testsupport::runProgram(dir, {"--headless", "--trace", "--data", dir.path() + "data", "--script", script});
    ASSERT_GE(run.status, 0) << "the program did not exit normally";
    if (run.status == 3) GTEST_SKIP() << "no GL context on this machine: " << run.err;
    EXPECT_EQ(run.status, 0) << run.err;

    std::vector<std::string> scenes;
    for (const std::string& line : run.lines())
        if (line.rfind("scene ", 0) == 0 || line.rfind("transition ", 0) == 0) scenes.push_back(line);
    EXPECT_EQ(scenes, (std::vector<std::string>{
                          "scene SplashActivity", "scene MainScreen",
                          "transition 0.5 SelectCharecter", "scene SelectCharecter",
                          "transition 0.5 LevelScreen", "scene LevelScreen",
                          "transition 1 MainScreen", "scene MainScreen",
                          "transition 0.5 SelectCharecter", "scene SelectCharecter",
                          "transition 0.5 LevelScreen", "scene LevelScreen",
                          "transition 1 MainScreen", "scene MainScreen",
                      }));
}

}  // namespace
