// The program in a window, as a person uses it: the window's shape, the background and closing.
// The window is made through SDL's offscreen video driver, so no display is needed; a window
// manager's close is a SIGTERM, which SDL turns into the same quit event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

namespace {

using testsupport::ProgramRun;

testsupport::ProgramPlace offscreenWindow(double terminateAfter = 0.0) {
    testsupport::ProgramPlace place;
    place.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    place.set = {{"SDL_VIDEODRIVER", "offscreen"}};
    place.terminateAfter = terminateAfter;
    return place;
}

ProgramRun inWindow(const testsupport::ScratchDir& dir, std::vector<std::string> args, const std::string& script,
                    double terminateAfter = 0.0) {
    args.insert(args.end(), {"--data", dir.path() + "data"});
    if (!script.empty()) args.insert(args.end(), {"--script", "-"});
    return testsupport::runProgram(dir, args, script, offscreenWindow(terminateAfter));
}

std::size_t framesRun(const ProgramRun& run) {
    std::size_t frames = 0;
    for (const std::string& line : run.lines()) frames += line.rfind("frame ", 0) == 0;
    return frames;
}

#define SKIP_WITHOUT_WINDOW(run) \
    if ((run).status == 3) GTEST_SKIP() << "no GL window through SDL's offscreen driver: " << (run).err

TEST(DesktopWindowTest, ThePictureKeepsItsShapeInAWindowOfAnyShape_GLPixels) {
    struct Case {
        std::string window;
        int width, height;
    };
    const Case cases[] = {{"1000x600", 450, 600}, {"600x1000", 600, 800}, {"576x768", 576, 768}};
    for (const Case& c : cases) {
        testsupport::ScratchDir dir;
        ProgramRun run =
            inWindow(dir, {"--window", c.window, "--frames", "20", "--screenshot", dir.file("shot.png")}, "");
        SKIP_WITHOUT_WINDOW(run);
        ASSERT_EQ(run.status, 0) << c.window << "\n" << run.err;
        engine::Image picture;
        ASSERT_TRUE(picture.initWithImageFile(dir.file("shot.png"))) << c.window;
        EXPECT_EQ(picture.getWidth(), c.width) << c.window;
        EXPECT_EQ(picture.getHeight(), c.height) << c.window;
    }
}

TEST(DesktopWindowTest, InTheBackgroundTheWindowDrawsNothingUntilItIsClosed) {
    testsupport::ScratchDir dir;
    // The script sends the game away and ends; the window stays open for the player.
    ProgramRun run = inWindow(dir, {"--trace-frames"}, "frames 3\nbackground\n", 1.5);
    SKIP_WITHOUT_WINDOW(run);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(framesRun(run), 3u) << "frames ran while the window was in the background";
    EXPECT_TRUE(run.has("music pause")) << run.out;
}

TEST(DesktopWindowTest, ClosingTheWindowEndsTheProgramAtOnceWithTheStoreWritten) {
    testsupport::ScratchDir dir;
    ProgramRun run = inWindow(dir, {"--trace"}, "", 2.0);
    SKIP_WITHOUT_WINDOW(run);
    ASSERT_EQ(run.status, 0) << "the close did not end the program normally\n" << run.err;
    EXPECT_LT(run.secondsToEnd, 0.3) << "the program lingered after its window was closed";
    EXPECT_NE(dir.read("data/UserDefault.plist").find("<key>Ad_Gravity_Bottom</key>"), std::string::npos);
    EXPECT_TRUE(run.has("scene SplashActivity")) << "the trace was not flushed at the end:\n" << run.out;
}

}  // namespace
