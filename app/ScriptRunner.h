#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/ScriptCommand.h"
#include "app/ScriptTarget.h"

namespace lumetta {

// Runs a parsed script against a target, command by command, in the script's order.
//
// Time: wait S runs the whole number of frames nearest to S / interval (0.5 s at 1/60 s: 30);
// touch and key commands queue their input, then run one frame; tap is down, a frame, up, a
// frame; drag is down (a frame), then for each of the frames of S a move to the next point of the
// line (a frame each, the last one at the end point), then up at the end point (a frame).
//
// A native is called from a new thread, which the runner waits for before it goes on; the
// native's work reaches the game at the next frame, as the host's does.
//
// The runner stops at the first command that fails: expect-scene with another scene running
// (ExpectationFailed), a shot that cannot be written or a native nobody registered (Error).
// Messages are "SOURCE:LINE: ...". When the target cannot run all the frames it is asked for,
// the run ends there (Stopped).
class ScriptRunner {
public:
    enum class Outcome { Finished, Stopped, ExpectationFailed, Error };
    struct Result {
        Outcome outcome = Outcome::Finished;
        std::string message;  // for ExpectationFailed, Error and Stopped
        int line = 0;         // the command where the run ended early; 0 when it finished
    };

    ScriptRunner(ScriptTarget& target, std::string sourceName);
    Result run(const std::vector<ScriptCommand>& commands);

    // The whole number of frames nearest to the seconds (never negative).
    static uint64_t framesFor(double seconds, double interval);
    // The exit status of the program for an outcome: 0, 0, 1, 2.
    static int exitStatus(Outcome outcome);

private:
    // False when the run must end at this command (the result says why).
    bool execute(const ScriptCommand& command, Result& result);
    bool touch(engine::TouchPhase phase, float x, float y, const ScriptCommand& command, Result& result);
    bool frames(uint64_t count, const ScriptCommand& command, Result& result);
    std::string where(const ScriptCommand& command) const;

    ScriptTarget& target_;
    std::string source_;
};

}  // namespace lumetta
