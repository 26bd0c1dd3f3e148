#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/input/Touch.h"

namespace lumetta {

// What a script drives: the desktop program, or a test's stand-in. The script runner decides the
// order of things (which frames run, which input goes before which frame); the target only does
// each step.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;

    // Lets the game finish launching. The runner calls it once: before the first command that is
    // not a store command (store commands seed what the start-up reads), or at the end of a
    // script that holds nothing else.
    virtual void launch() = 0;
    // Runs frames of one animation interval each. False when the program has to stop before they
    // all ran (the window was closed, the frame limit was reached).
    virtual bool runFrames(uint64_t count) = 0;
    // Seconds per frame at this moment (the game sets it while launching).
    virtual double frameInterval() const = 0;

    // Design units (origin bottom left, y up) to view coordinates of the current window.
    virtual engine::Vec2 designToView(float x, float y) const = 0;
    // Queued for the next frame; the runner uses touch id 0 throughout (one finger, the mouse's).
    virtual void queueTouch(engine::TouchPhase phase, const engine::Vec2& viewPoint) = 0;
    virtual void queueKey(int code, bool pressed) = 0;

    // Writes the current frame as a PNG; false when the file could not be written.
    virtual bool writeShot(const std::string& path) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // Called on a thread of the runner's own, as the host calls natives; false when no native
    // has the name.
    virtual bool callNative(const std::string& name, const std::vector<std::string>& args) = 0;

    virtual void storeBool(const std::string& key, bool value) = 0;
    virtual void storeInt(const std::string& key, int value) = 0;
    virtual void storeFloat(const std::string& key, float value) = 0;
    virtual void storeString(const std::string& key, const std::string& value) = 0;

    // The running scene's layer class ("SplashActivity"), or "" while no scene runs.
    virtual std::string runningSceneName() const = 0;
};

}  // namespace lumetta
