// The built program, headless, walked from launch to the level map and back by a script.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

#include "support/ScratchDir.h"
#include "support/ScriptedRun.h"

namespace {

TEST(WalkScriptTest, TheProgramWalksFromLaunchToTheLevelMapAndBack) {
    testsupport::ScratchDir dir;
    const std::string script = std::string(LUMETTA_TEST_FIXTURES) + "/menus/walk_to_level_map.txt";
    const int status = testsupport::runScripted(dir, script);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "no GL context on this machine: " << dir.read("err.txt");
    EXPECT_EQ(WEXITSTATUS(status), 0) << dir.read("err.txt");

    std::vector<std::string> scenes;
    for (const std::string& line : testsupport::linesOf(dir.read("out.txt")))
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
