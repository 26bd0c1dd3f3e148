// The built program, headless, walked from launch to the level map and back by a script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScriptRun.h"

namespace {

TEST(WalkScriptTest, TheProgramWalksFromLaunchToTheLevelMapAndBack) {
    testsupport::ScratchDir dir;
    // The scratch directory is declared before the run, so it outlives everything that uses it in
    // this test.
    const testsupport::ProgramRun run = testsupport::runScript(dir, "menus/walk_to_level_map.txt");
    ASSERT_SCRIPT_RAN(run);

    // rfind with position 0 is a prefix test, so just the scene and transition lines are kept and
    // the rest of the output cannot disturb the comparison.
    std::vector<std::string> scenes;
    for (const std::string& line : run.lines())
        if (line.rfind("scene ", 0) == 0 || line.rfind("transition ", 0) == 0) scenes.push_back(line);
    // The list is compared whole, so an extra, missing or reordered step fails. The first two
    // scenes come without a transition line; the later ones follow theirs. The level map is
    // reached twice.
    EXPECT_EQ(scenes, (std::vector<std::string>{
                          "scene SplashActivity",
                          "scene MainScreen",
                          "transition 0.5 SelectCharecter",
                          "scene SelectCharecter",
                          "transition 0.5 LevelScreen",
                          "scene LevelScreen",
                          "transition 1 MainScreen",
                          "scene MainScreen",
                          "transition 0.5 SelectCharecter",
                          "scene SelectCharecter",
                          "transition 0.5 LevelScreen",
                          "scene LevelScreen",
                          "transition 1 MainScreen",
                          "scene MainScreen",
                      }));
}

}  // namespace
