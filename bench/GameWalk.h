#pragma once

#include <memory>
#include <string>

#include "engine/base/Vec2.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"

namespace engine {
class Scene;
}

namespace bench {

// The whole game launched as the desktop program launches it (start hook, launch, the splash
// as its first scene) and walked through its screens by touches in design units (origin bottom
// left, y up) as a player's finger gives them: the way the game's own scripts reach a screen.
//
// Frames run as the director runs them: posted functions, input, time, scene changes, and from
// startDrawing() on, drawing into the shared offscreen context, each frame waited for. Before it
// nothing is drawn (the game's play does not depend on it), so a long walk costs little. The
// store and the saved picture go to a scratch directory removed when the walk ends.
//
// Ownership: the walk owns its renderer; the director and the game's scenes are reset when it
// ends. One walk at a time (the director is one).
class GameWalk {
public:
    GameWalk();
    ~GameWalk();
    GameWalk(const GameWalk&) = delete;
    GameWalk& operator=(const GameWalk&) = delete;

    // False when the machine has no offscreen GL context.
    bool ready() const { return renderer_ != nullptr; }
    engine::Renderer& renderer() { return *renderer_; }

    // Frames from now on are drawn, each finished (glFinish) before the next.
    void startDrawing();

    void frames(int count);
    // The whole number of frames nearest to the seconds.
    void seconds(double duration);
    // A touch at the point (design units), then one frame.
    void touch(engine::TouchPhase phase, engine::Vec2 point);
    // Down, one frame, up, one frame.
    void tap(float x, float y);

    // The class of the running scene's layer ("" with none).
    std::string sceneName() const;

    // One frame, drawn and waited for (glFinish).
    void finishedFrame();
    // The fragments one frame fills (samples passed), waited for.
    unsigned long long fragmentsOfFrame();

private:
    std::unique_ptr<engine::Renderer> renderer_;
    bool drawing_ = false;
    std::string scratch_;
};

}  // namespace bench
