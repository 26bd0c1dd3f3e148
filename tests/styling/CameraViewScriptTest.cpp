// The built program, headless, driven by a script from launch into the photo booth, through a
// backdrop change, a drag, a photo and a save, and out by the home button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

namespace {

TEST(CameraViewScriptTest, TheProgramWalksIntoTheBoothTakesAPhotoSavesItAndLeaves) {
    testsupport::ScratchDir dir;
    const std::string data = dir.path() + "data";
    const std::string script = std::string(LUMETTA_TEST_FIXTURES) + "/styling/photo_in_booth.txt";
    const testsupport::ProgramRun run = testsupport::runProgram(
        dir, {"--headless", "--trace", "--seed", "5", "--data", data, "--script", script});
    ASSERT_GE(run.status, 0) << "the program did not exit normally";
    if (run.status == 3) GTEST_SKIP() << "no GL context on this machine: " << run.err;
    ASSERT_EQ(run.status, 0) << run.err;

    const std::vector<std::string> lines = run.lines();
    auto find = [&](const std::string& line, std::size_t from) {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i] == line) return i;
        return lines.size();
    };
    auto findSuffix = [&](const std::string& prefix, const std::string& suffix, std::size_t from) {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0 && lines[i].size() >= prefix.size() + suffix.size() &&
                lines[i].compare(lines[i].size() - suffix.size(), suffix.size(), suffix) == 0)
                return i;
        return lines.size();
    };
    const std::size_t booth = find("scene CameraView", find("transition 1 CameraView", 0));
    ASSERT_LT(booth, lines.size()) << run.out;
    EXPECT_LT(find("host org/lumetta/engine/GoogleAnalyticsBridge sendScreen (Ljava/lang/String;)V Lumetta : CameraView", 0),
              booth);
    const std::size_t click = findSuffix("effect play ", " CAMERA CLICK.mp3 loop=0", booth);
    ASSERT_LT(click, lines.size()) << run.out;
    const std::size_t written = findSuffix("file write ", "Image_Save.png ok", click);
    ASSERT_LT(written, lines.size()) << run.out;
    EXPECT_EQ(lines[written].find("failed"), std::string::npos);
    EXPECT_LT(findSuffix("log ", "Image Captured Successfully", written), lines.size());
    const std::size_t saved =
        find("host com/lumetta/game/AndroidJNI SaveImageToGallery (Ljava/lang/String;)V Image_Save.png", written);
    ASSERT_LT(saved, lines.size()) << run.out;
    EXPECT_EQ(find("host com/lumetta/game/AndroidJNI SaveImageToGallery (Ljava/lang/String;)V Image_Save.png", saved + 1),
              lines.size()) << "one save tap, one gallery call";
    EXPECT_LT(find("scene LevelScreen", find("transition 1 LevelScreen", saved)), lines.size());
}

}  // namespace
