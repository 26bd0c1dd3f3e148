#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

// How the design space is stretched over the window. Only exact fit is used: both axes
// stretch independently, so the whole design space fills the whole window.
enum class ResolutionPolicy { ExactFit };

// The engine's loop and scene stack (one running scene, no push/pop).
//
// Order in a frame (drawScene), fixed:
//   1. run functions posted from other threads (performInEngineThread), in posting order;
//   2. deliver queued input (touches, keys, acceleration) through the event dispatcher;
//   3. the scheduler: per-frame updates, then timers; then the action manager's actions;
//   4. take up a pending scene replacement (runWithScene / replaceScene);
//   5. draw (when a renderer is attached), then drain the autorelease pool.
// runWithScene is taken up at the first frame; replaceScene at the next frame; of two
// replacements asked in one frame the last wins. While paused, steps 3 is skipped (nothing
// ticks) but posted functions, input and drawing go on.
//
// Ownership: the director retains the running scene and a pending next scene; a replaced scene
// is exited, cleaned up and released when the replacement is taken up (for a transition, when
// the transition itself is replaced by its incoming scene).
class Director {
public:
    static Director& getInstance();

    Scheduler& getScheduler();
    ActionManager& getActionManager();
    EventDispatcher& getEventDispatcher();

    // --- window and design space ---
    // The window's size in pixels (view coordinates: origin top left, y down).
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const;
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size (768 x 1024 for the game).
    const Size& getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // View coordinates (window pixels, y down) to design units (y up).
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;

    // --- time ---
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const;
    void setDisplayStats(bool show);
    bool isDisplayStats() const;
    // Frames run since start-up.
    unsigned long getTotalFrames() const;

    // --- scenes ---
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // The scene now running (a transition while one plays), or null.
    Scene* getRunningScene() const;
    // The scene waiting to be taken up at the next frame, or null.
    Scene* getNextScene() const;
    void pause();
    void resume();
    bool isPaused() const;

    // --- loop ---
    // Runs one frame of one animation interval, in the order above.
    void drawScene();
    // Thread-safe: queues a function to run on the engine's thread at the start of the next
    // frame. The only lock in the system.
    void performInEngineThread(std::function<void()> function);

    // Drawing target; null in logic-only runs (nothing is drawn, everything else runs).
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const;

    // Tears down every scene, timer, action, listener and queued function and returns the
    // director to its start-up state (tests call it between cases).
    void reset();

private:
    Director();
    ~Director();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
