// The built program, headless, driven by a script from launch into the photo booth, through a
// backdrop change, a drag, a photo and a save, and out by the home button.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ScopedEnv.h"
#include "support/ScriptRun.h"

namespace {

TEST(CameraViewScriptTest, TheProgramWalksIntoTheBoothTakesAPhotoSavesItAndLeaves) {
    testsupport::ScratchDir dir, userHome;
    const testsupport::ScopedEnv home("HOME", userHome.path().c_str());
    const testsupport::ProgramRun run = testsupport::runScript(dir, "styling/photo_in_booth.txt", 5);
    ASSERT_SCRIPT_RAN(run);

    const std::vector<std::string> lines = run.lines();
    auto find = [&](const std::string& pattern, std::size_t from) {
        return testsupport::findLine(lines, pattern, from);
    };
    const std::size_t booth = find("scene CameraView", find("transition 1 CameraView", 0));
    ASSERT_LT(booth, lines.size()) << run.out;
    EXPECT_LT(
        find("host org/lumetta/engine/GoogleAnalyticsBridge sendScreen (Ljava/lang/String;)V Lumetta : CameraView", 0),
        booth);
    const std::size_t click = find("effect play * CAMERA CLICK.mp3 loop=0", booth);
    ASSERT_LT(click, lines.size()) << run.out;
    const std::size_t written = find("file write *Image_Save.png ok", click);
    ASSERT_LT(written, lines.size()) << run.out;
    EXPECT_EQ(lines[written].find("failed"), std::string::npos);
    EXPECT_LT(find("log *Image Captured Successfully", written), lines.size());
    const std::size_t saved =
        find("host com/lumetta/game/AndroidJNI SaveImageToGallery (Ljava/lang/String;)V Image_Save.png", written);
    ASSERT_LT(saved, lines.size()) << run.out;
    EXPECT_EQ(
        find("host com/lumetta/game/AndroidJNI SaveImageToGallery (Ljava/lang/String;)V Image_Save.png", saved + 1),
        lines.size())
        << "one save tap, one gallery call";
    EXPECT_LT(find("scene LevelScreen", find("transition 1 LevelScreen", saved)), lines.size());
    // The copy lands in the run's own home, never in the home of whoever runs the tests.
    EXPECT_TRUE(dir.exists("home/Pictures/Lumetta/Image_Save.png"));
    EXPECT_TRUE(dir.read("home/Pictures/Lumetta/Image_Save.png") == dir.read("data/Image_Save.png"));
    EXPECT_TRUE(std::filesystem::is_empty(userHome.path()));
}

}  // namespace
