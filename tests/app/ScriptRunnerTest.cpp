/*
 * Checks how script commands turn into calls on the game, with no game, window or GL. Script text
 * is parsed, the runner carries out the commands on a fake target, and the target notes each call
 * as a short text in one list. Comparing that list checks the calls, their order and their values
 * together. The fake's fields set what the runner meets: the frame length, a limit on frames,
 * shots that fail, the running scene. Results are checked for outcome, line, message and exit
 * status.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/Script.h"
#include "app/ScriptRunner.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using lumetta::Script;
using lumetta::ScriptRunner;
using Outcome = ScriptRunner::Outcome;

// Writes down, in order, everything the runner asks of it, one word a step.
class FakeTarget : public lumetta::ScriptTarget {
public:
    std::vector<std::string> steps;
    // Seconds per frame, from which `wait` and `drag` work out their number of frames.
    double interval = 1.0 / 60.0;
    uint64_t frameBudget = UINT64_MAX;  // frames it will run before refusing
    // When false, writeShot still notes the call but reports failure.
    bool shotsWork = true;
    // An empty name stands for no running scene.
    std::string scene = "SplashActivity";
    // Keeps the default id, which belongs to no thread, until a native is called.
    std::thread::id nativeThread;
    std::vector<std::string> nativeArgs;

    void launch() override { steps.push_back("launch"); }
    bool runFrames(uint64_t count) override {
        // A count larger than what is left is refused whole, not run in part, and the budget drops
        // to 0 so that later frames are refused as well. The default budget is too large for these
        // scripts to use up.
        if (count > frameBudget) {
            frameBudget = 0;
            steps.push_back("stop");
            return false;
        }
        frameBudget -= count;
        steps.push_back("frames " + std::to_string(count));
        return true;
    }
    double frameInterval() const override { return interval; }
    // A window of half the design size: x halves, y flips and halves.
    Vec2 designToView(float x, float y) const override { return Vec2(x / 2, (1024 - y) / 2); }
    void queueTouch(TouchPhase phase, const Vec2& p) override {
        // Indexed by the value of the phase, so the order must match the TouchPhase enum. With %g
        // a whole coordinate prints as "50" and a half as "0.5", which keeps the expected steps
        // short.
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        char text[64];
        std::snprintf(text, sizeof text, "%s %g %g", names[static_cast<int>(phase)], p.x, p.y);
        steps.push_back(text);
    }
    void queueKey(int code, bool pressed) override {
        steps.push_back("key " + std::to_string(code) + (pressed ? " pressed" : " released"));
    }
    bool writeShot(const std::string& path) override {
        steps.push_back("shot " + path);
        return shotsWork;
    }
    void enterBackground() override { steps.push_back("background"); }
    void enterForeground() override { steps.push_back("foreground"); }
    bool callNative(const std::string& name, const std::vector<std::string>& args) override {
        nativeThread = std::this_thread::get_id();
        nativeArgs = args;
        steps.push_back("native " + name);
        // Only the name "Unknown" is refused, and the call is noted first, so a test can see that
        // the runner tried it.
        return name != "Unknown";
    }
    void storeBool(const std::string& k, bool v) override { steps.push_back("bool " + k + (v ? " true" : " false")); }
    void storeInt(const std::string& k, int v) override { steps.push_back("int " + k + " " + std::to_string(v)); }
    void storeFloat(const std::string& k, float v) override { steps.push_back("float " + k + " " + std::to_string(v)); }
    void storeString(const std::string& k, const std::string& v) override { steps.push_back("string " + k + " " + v); }
    std::string runningSceneName() const override { return scene; }
};

ScriptRunner::Result runScript(FakeTarget& target, const std::string& text) {
    Script::ParseResult parsed = Script::parse(text, "t.txt");
    // A script that fails to parse marks the test as failed but does not stop it. The name "t.txt"
    // given here is the one that starts the runner's messages.
    EXPECT_TRUE(parsed.ok) << parsed.error;
    ScriptRunner runner(target, "t.txt");
    return runner.run(parsed.commands);
}

using Steps = std::vector<std::string>;

TEST(ScriptRunnerTest, StoreCommandsGoBeforeTheLaunchAndEverythingElseAfterIt) {
    FakeTarget t;
    ScriptRunner::Result r = runScript(t, "store-int SpineResetData 1001\nstore-string 1001 a b\nframes 2\n");
    EXPECT_EQ(r.outcome, Outcome::Finished);
    EXPECT_EQ(t.steps, (Steps{"int SpineResetData 1001", "string 1001 a b", "launch", "frames 2"}));

    FakeTarget storesOnly;
    // A script of nothing but store commands must still launch the game at its end.
    runScript(storesOnly, "store-bool k true\n");
    EXPECT_EQ(storesOnly.steps, (Steps{"bool k true", "launch"}));
}

TEST(ScriptRunnerTest, TouchAndKeyCommandsQueueInViewCoordinatesThenRunAFrameEach) {
    FakeTarget t;
    // The fake's view turns 100 1024 into 50 0 and 200 512 into 100 256. A tap is a press and a
    // lift with a frame after each, so the game sees them in different frames, while a key's press
    // and release share one frame.
    runScript(t, "down 100 1024\nmove 200 512\nup 300 0\ncancel 0 0\ntap 384 512\nkey 6\n");
    EXPECT_EQ(t.steps, (Steps{"launch", "began 50 0", "frames 1", "moved 100 256", "frames 1", "ended 150 512",
                              "frames 1", "cancelled 0 512", "frames 1", "began 192 256", "frames 1", "ended 192 256",
                              "frames 1", "key 6 pressed", "key 6 released", "frames 1"}));
}

TEST(ScriptRunnerTest, WaitRunsTheNearestWholeNumberOfFrames) {
    struct Case {
        const char* seconds;
        double interval;
        const char* frames;
    };
    // The two close cases sit on either side of half a frame: 0.0083 s at 60 frames a second is
    // 0.498 and rounds to 0, 0.0084 s is 0.504 and rounds to 1. A wait of no frames still reaches
    // the target as "frames 0".
    const Case cases[] = {{"0.5", 1.0 / 60, "frames 30"},   {"1", 1.0 / 60, "frames 60"},
                          {"0.0083", 1.0 / 60, "frames 0"}, {"0.0084", 1.0 / 60, "frames 1"},
                          {"1", 0.1, "frames 10"},          {"0", 1.0 / 60, "frames 0"}};
    for (const Case& c : cases) {
        FakeTarget t;
        t.interval = c.interval;
        runScript(t, std::string("wait ") + c.seconds);
        // The launch is the first step, so a wait must be exactly one call, not one for each
        // frame.
        ASSERT_EQ(t.steps.size(), 2u) << c.seconds;
        EXPECT_EQ(t.steps[1], c.frames) << c.seconds << " s at " << c.interval;
    }
}

TEST(ScriptRunnerTest, DragMovesEachFrameAlongTheLineAndLiftsAtTheEnd) {
    FakeTarget t;
    // The line runs from 0 0 to 200 400 in the view, so each of the four moves adds 50 100. The
    // last move already reaches the end, and the lift comes a frame later at the same point.
    t.interval = 0.25;  // 1 s: four moves
    runScript(t, "drag 0 1024 400 224 1\n");
    EXPECT_EQ(t.steps,
              (Steps{"launch", "began 0 0", "frames 1", "moved 50 100", "frames 1", "moved 100 200", "frames 1",
                     "moved 150 300", "frames 1", "moved 200 400", "frames 1", "ended 200 400", "frames 1"}));

    // With no time there are no moves, and the touch goes straight from its start to a lift at the
    // end point.
    FakeTarget instant;
    runScript(instant, "drag 0 1024 400 224 0\n");
    EXPECT_EQ(instant.steps, (Steps{"launch", "began 0 0", "frames 1", "ended 200 400", "frames 1"}));
}

TEST(ScriptRunnerTest, NativesAreCalledFromAnotherThreadWithTheirArgument) {
    FakeTarget t;
    ScriptRunner::Result r = runScript(t, "native ScaleMyView 80\n");
    EXPECT_EQ(r.outcome, Outcome::Finished);
    // The default id is ruled out first, because it also differs from this thread's id and would
    // let a native that was never called pass the next check.
    EXPECT_NE(t.nativeThread, std::thread::id());
    EXPECT_NE(t.nativeThread, std::this_thread::get_id());
    EXPECT_EQ(t.nativeArgs, (Steps{"80"}));

    // The same target is used again, so an empty list shows that the second call replaced the "80"
    // left by the first.
    runScript(t, "native CamaraCallback\n");
    EXPECT_TRUE(t.nativeArgs.empty());
}

TEST(ScriptRunnerTest, TheRunEndsAtTheFirstFailingCommandWithItsLine) {
    struct Case {
        const char* script;
        Outcome outcome;
        int exitStatus;
        std::string message;
        std::string lastStep;
    };
    // The first two scripts have "frames 5" after the failing line and the third "frames 1"; the
    // last step noted shows that none of them ran.
    const Case cases[] = {
        {"frames 1\n\nexpect-scene MainScreen\nframes 5\n", Outcome::ExpectationFailed, 1,
         "t.txt:3: expect-scene MainScreen failed: the running scene is SplashActivity", "frames 1"},
        {"frames 1\nnative Unknown 3\nframes 5\n", Outcome::Error, 2,
         "t.txt:2: native: the game has no native named Unknown", "native Unknown"},
        {"shot /nowhere/x.png\nframes 1\n", Outcome::Error, 2, "t.txt:1: shot: cannot write /nowhere/x.png",
         "shot /nowhere/x.png"},
    };
    for (const Case& c : cases) {
        FakeTarget t;
        t.shotsWork = false;
        ScriptRunner::Result r = runScript(t, c.script);
        EXPECT_EQ(r.outcome, c.outcome) << c.script;
        EXPECT_EQ(ScriptRunner::exitStatus(r.outcome), c.exitStatus) << c.script;
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(t.steps.back(), c.lastStep) << c.script;
    }

    FakeTarget none;
    none.scene = "";
    EXPECT_EQ(runScript(none, "expect-scene SplashActivity\n").message,
              "t.txt:1: expect-scene SplashActivity failed: the running scene is none (no scene runs yet)");
    FakeTarget matching;
    EXPECT_EQ(runScript(matching, "expect-scene SplashActivity\n").outcome, Outcome::Finished);
}

TEST(ScriptRunnerTest, ATargetThatStopsRunningFramesEndsTheScriptThere) {
    FakeTarget t;
    t.frameBudget = 3;
    ScriptRunner::Result r = runScript(t, "frames 2\ntap 1 1\nkey 6\n");
    EXPECT_EQ(r.outcome, Outcome::Stopped);
    EXPECT_EQ(ScriptRunner::exitStatus(r.outcome), 0);
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(t.steps, (Steps{"launch", "frames 2", "began 0.5 511.5", "frames 1", "ended 0.5 511.5", "stop"}));
}

TEST(ScriptRunnerTest, BackgroundAndForegroundGoToTheTargetWithoutAFrame) {
    FakeTarget t;
    runScript(t, "background\nforeground\n");
    // The exact list also shows that neither command runs a frame of its own.
    EXPECT_EQ(t.steps, (Steps{"launch", "background", "foreground"}));
}

}  // namespace
