// The built program, headless, walked from launch to the level map and back by a script.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchDir.h"

#ifndef LUMETTA_PROGRAM
#error "the tests need the program's path (LUMETTA_PROGRAM)"
#endif

namespace {

TEST(WalkScriptTest, TheProgramWalksFromLaunchToTheLevelMapAndBack) {
    testsupport::ScratchDir dir;
    const std::string script = std::string(LUMETTA_TEST_FIXTURES) + "/menus/walk_to_level_map.txt";
    const std::string command = "SDL_AUDIODRIVER=dummy '" + std::string(LUMETTA_PROGRAM) + "' --headless --trace --data '" +
                                dir.path() + "data' --script '" + script + "' > '" + dir.file("out.txt") + "' 2> '" +
                                dir.file("err.txt") + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "no GL context on this machine: " << dir.read("err.txt");
    EXPECT_EQ(WEXITSTATUS(status), 0) << dir.read("err.txt");

    std::vector<std::string> scenes;
    std::istringstream out(dir.read("out.txt"));
    for (std::string line; std::getline(out, line);)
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
