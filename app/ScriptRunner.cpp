/*
 * Carries out parsed commands one after another on a target and turns the first failure into an
 * outcome with a message. Each command goes through one dispatcher, which returns true to go on or
 * false once it has filled in the result. Touches and waits end in the same frame helper, so a
 * target that stops early is noticed in one place. The target is launched as late as possible, so
 * that leading store commands reach it first.
 */
#include "app/ScriptRunner.h"

#include <cmath>
#include <thread>

namespace lumetta {

using engine::TouchPhase;
using Kind = ScriptCommand::Kind;

// Keeps a reference to the target, which must outlive the runner.
ScriptRunner::ScriptRunner(ScriptTarget& target, std::string sourceName)
    : target_(target), source_(std::move(sourceName)) {}

uint64_t ScriptRunner::framesFor(double seconds, double interval) {
    // Written as negated comparisons so that NaN gives 0 as well, as do zero and negative values.
    if (!(seconds > 0.0) || !(interval > 0.0)) return 0;
    // Halves round away from zero: 0.375 s at 0.25 s a frame is 1.5, so 2 frames.
    return static_cast<uint64_t>(std::llround(seconds / interval));
}

int ScriptRunner::exitStatus(Outcome outcome) {
    switch (outcome) {
        case Outcome::Finished:
        case Outcome::Stopped: return 0;
        case Outcome::ExpectationFailed: return 1;
        case Outcome::Error: return 2;
    }
    return 2;
}

std::string ScriptRunner::where(const ScriptCommand& command) const {
    return source_ + ":" + std::to_string(command.line) + ": ";
}

ScriptRunner::Result ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    Result result;
    bool launched = false;
    for (const ScriptCommand& command : commands) {
        // Must come before execute: the game sets the frame interval while launching, and wait and
        // drag divide by it.
        if (!ScriptCommand::isStore(command.kind) && !launched) {
            target_.launch();
            launched = true;
        }
        if (!execute(command, result)) {
            result.line = command.line;
            return result;
        }
    }
    // Reached without a launch when the script is empty or holds only store commands.
    if (!launched) target_.launch();
    return result;
}

bool ScriptRunner::frames(uint64_t count, const ScriptCommand& command, Result& result) {
    if (target_.runFrames(count)) return true;
    result.outcome = Outcome::Stopped;
    result.message =
        where(command) + "the run stopped here (" + ScriptCommand::keyword(command.kind) + ") before the script ended";
    return false;
}

// The point is converted anew for each touch, so a window resized during a drag is followed from
// the next step on.
bool ScriptRunner::touch(TouchPhase phase, float x, float y, const ScriptCommand& command, Result& result) {
    target_.queueTouch(phase, target_.designToView(x, y));
    return frames(1, command, result);
}

bool ScriptRunner::execute(const ScriptCommand& c, Result& result) {
    switch (c.kind) {
        case Kind::Wait: return frames(framesFor(c.seconds, target_.frameInterval()), c, result);
        case Kind::Frames: return frames(c.frames, c, result);
        case Kind::Down: return touch(TouchPhase::Began, c.x, c.y, c, result);
        case Kind::Move: return touch(TouchPhase::Moved, c.x, c.y, c, result);
        case Kind::Up: return touch(TouchPhase::Ended, c.x, c.y, c, result);
        case Kind::Cancel: return touch(TouchPhase::Cancelled, c.x, c.y, c, result);
        case Kind::Tap:
            // && leaves out the release when the run stopped in the press's frame.
            return touch(TouchPhase::Began, c.x, c.y, c, result) && touch(TouchPhase::Ended, c.x, c.y, c, result);
        case Kind::Drag: {
            if (!touch(TouchPhase::Began, c.x, c.y, c, result)) return false;
            // With 0 seconds there are no steps: the drag is a press at the start and a release at
            // the end point, two frames in all.
            const uint64_t steps = framesFor(c.seconds, target_.frameInterval());
            for (uint64_t i = 1; i <= steps; ++i) {
                // Counting from 1 makes t exactly 1 on the last step. From x 0 to 100 in 4 steps
                // the moves go to 25, 50, 75 and 100.
                const float t = static_cast<float>(static_cast<double>(i) / static_cast<double>(steps));
                if (!touch(TouchPhase::Moved, c.x + (c.x2 - c.x) * t, c.y + (c.y2 - c.y) * t, c, result)) return false;
            }
            return touch(TouchPhase::Ended, c.x2, c.y2, c, result);
        }
        case Kind::Key:
            // Press and release are both queued ahead of the same single frame.
            target_.queueKey(c.code, true);
            target_.queueKey(c.code, false);
            return frames(1, c, result);
        case Kind::Shot:
            if (target_.writeShot(c.name)) return true;
            result.outcome = Outcome::Error;
            result.message = where(c) + "shot: cannot write " + c.name;
            return false;
        case Kind::Background: target_.enterBackground(); return true;
        case Kind::Foreground: target_.enterForeground(); return true;
        case Kind::Native: {
            std::vector<std::string> args;
            if (c.hasArgument) args.push_back(c.text);
            bool found = false;
            // The thread borrows locals by reference, so it must be joined before this block ends.
            // The join also makes its write to found visible to the test that follows.
            std::thread host([this, &c, &args, &found] { found = target_.callNative(c.name, args); });
            host.join();
            if (found) return true;
            result.outcome = Outcome::Error;
            result.message = where(c) + "native: the game has no native named " + c.name;
            return false;
        }
        case Kind::StoreBool: target_.storeBool(c.name, c.boolValue); return true;
        case Kind::StoreInt: target_.storeInt(c.name, c.intValue); return true;
        case Kind::StoreFloat: target_.storeFloat(c.name, c.floatValue); return true;
        case Kind::StoreString: target_.storeString(c.name, c.text); return true;
        case Kind::ExpectScene: {
            // An empty name means that no scene runs, which also fails the command and gets its
            // own wording.
            const std::string running = target_.runningSceneName();
            if (running == c.name) return true;
            result.outcome = Outcome::ExpectationFailed;
            result.message = where(c) + "expect-scene " + c.name + " failed: the running scene is " +
                             (running.empty() ? "none (no scene runs yet)" : running);
            return false;
        }
    }
    return true;
}

}  // namespace lumetta
