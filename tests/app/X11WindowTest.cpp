// The program in a real X window, on a private virtual X server (Xvfb), for what only the X11
// driver does. Skipped where Xvfb, xdotool or xkill is not installed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>

#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

namespace {

bool installed(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// An Xvfb of its own: it picks a free display number and says which; stopped when it goes.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (pid_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when the server did not start.
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// A window run that ends by itself (here at a frame limit) goes through the whole teardown and,
// in the sanitizer build, the leak check at exit: with nothing set but the display, neither the
// libraries under SDL nor the sanitizer's own scan may fail it.
TEST(X11WindowTest, AWindowRunEndsCleanlyWithNothingSetButTheDisplay) {
    if (!installed("Xvfb")) GTEST_SKIP() << "needs Xvfb";
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";

    testsupport::ScratchDir dir;
    testsupport::ProgramPlace onDisplay;
    onDisplay.unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"};
    onDisplay.set = {{"DISPLAY", display.name()}};
    const testsupport::ProgramRun run =
        testsupport::runProgram(dir, {"--trace", "--frames", "30", "--data", dir.path() + "data"}, "", onDisplay);

    if (run.status == 3) GTEST_SKIP() << "no GL window on the virtual display: " << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
    ASSERT_FALSE(run.lines().empty());
    EXPECT_EQ(run.lines().back().rfind("nodes live ", 0), 0u) << "the run did not end by its teardown:\n" << run.out;
}

// A window taken from the program by another client, and the X11 tool that does it.
struct WindowLoss {
    const char* name;
    const char* tool;
    // The shell command, run with the window's id in $w.
    const char* command;
};

const WindowLoss kWindowLosses[] = {
    // The window destroyed under the program: its next request on the window fails.
    {"Destroyed", "xdotool", "xdotool windowclose \"$w\""},
    // The program's connection to the server closed (XKillClient): an I/O error, not an X error.
    {"Killed", "xkill", "xkill -id \"$w\""},
};

void PrintTo(const WindowLoss& loss, std::ostream* out) { *out << loss.name; }

class X11WindowLossTest : public testing::TestWithParam<WindowLoss> {};

TEST_P(X11WindowLossTest, EndsTheProgramAsACloseDoes) {
    const WindowLoss& loss = GetParam();
    if (!installed("Xvfb") || !installed("xdotool") || !installed(loss.tool))
        GTEST_SKIP() << "needs Xvfb, xdotool and " << loss.tool;
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";

    testsupport::ScratchDir dir;
    testsupport::ProgramPlace onDisplay;
    onDisplay.unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    onDisplay.set = {{"DISPLAY", display.name()}};
    onDisplay.terminateAfter = 60.0;  // only if it never ends by itself
    // Once the game runs, its window is taken from it (not asked to close).
    std::thread taker([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(50);
        while (dir.read("stdout.txt").find("scene SplashActivity") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::string command = "export DISPLAY=" + display.name() +
                                    "; w=$(xdotool search --name '^Lumetta$' | head -n 1); " + loss.command +
                                    " >/dev/null 2>&1";
        (void)std::system(command.c_str());
    });
    const testsupport::ProgramRun run =
        testsupport::runProgram(dir, {"--trace", "--data", dir.path() + "data"}, "", onDisplay);
    taker.join();

    if (run.status == 3) GTEST_SKIP() << "no GL window on the virtual display: " << run.err;
    EXPECT_EQ(run.secondsToEnd, 0.0) << "the program went on without its window";
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("X Error"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("XIO"), std::string::npos) << run.err;
    EXPECT_NE(dir.read("data/UserDefault.plist").find("<key>Ad_Gravity_Bottom</key>"), std::string::npos)
        << "the store was not written";
    ASSERT_FALSE(run.lines().empty());
    EXPECT_EQ(run.lines().back(), "store flush") << run.out;
}

INSTANTIATE_TEST_SUITE_P(X11WindowTest, X11WindowLossTest, testing::ValuesIn(kWindowLosses),
                         [](const testing::TestParamInfo<WindowLoss>& info) { return std::string(info.param.name); });

}  // namespace
