#pragma once

#include <functional>
#include <memory>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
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
//   3. the scheduler: per-frame updates, then timers; then the action manager's actions, all
//      with dt = the animation interval;
//   4. take up a pending scene replacement (runWithScene / replaceScene);
//   5. draw (the draw hook, else the renderer when one is attached), count the frame, then
//      drain the autorelease pool.
// runWithScene is taken up at the first frame; replaceScene at the next frame; of two
// replacements asked in one frame the last wins (the dropped one is released, never entered).
// While paused, step 3 is skipped (no timer, update or action ticks) but posted functions,
// input, scene replacement and drawing go on.
//
// Scene replacement (step 4):
// - a plain scene replacing a plain scene: the old one gets onExitTransitionDidStart and
//   onExit, then cleanup, then is released; the new one gets onEnter and
//   onEnterTransitionDidFinish.
// - a transition replacing the scene it took as its outgoing one: the director leaves that
//   scene alone (the transition tells it its exit starts now and exits it at its end) and
//   enters the transition, which enters its incoming scene at once.
// - a transition's incoming scene replacing the transition (what TransitionScene::finish asks
//   for): the transition exits (which exits its outgoing scene and tells the incoming one its
//   transition finished), is cleaned up and released; the incoming scene, already running, is
//   not entered again.
// - anything else replacing a transition (cut short): the transition ends as above and its
//   incoming scene, if still running and not the new scene, exits and is cleaned up too.
//
// Ownership: the director retains the running scene and a pending next scene. Hooks are plain
// std::function values held by the director; reset() clears them.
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
    // The design size (768 x 1024 for the game); the frame size until a design size is set.
    const Size& getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // View coordinates (window pixels, y down) to design units (y up), and back.
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;

    // --- time ---
    // Seconds per frame (1/60 by default); the scheduler's dt is this value as a float.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const;
    void setDisplayStats(bool show);
    bool isDisplayStats() const;
    // Frames run since start-up (or since the last reset).
    unsigned long getTotalFrames() const;

    // --- scenes ---
    // The first scene; taken up at the next frame. Given while a scene already runs it acts as
    // replaceScene (and logs that replaceScene is meant).
    void runWithScene(Scene* scene);
    // Taken up at the next frame; the director retains the scene until then.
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

    // The window's view (retained); null until the platform layer or the game makes one.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const;

    // Drawing target; null in logic-only runs (nothing is drawn, everything else runs). Without
    // a draw hook, step 5 draws a whole frame into it: beginFrame (clear), the running scene
    // visited with the identity transform, endFrame (everything queued drawn), so the frame
    // can be read back with Renderer::readPixels until the next one. Not owned.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const;

    // --- hooks (for the render layer and the desktop program's trace) ---
    // Replaces step 5's drawing: called once per frame with the running scene (null before the
    // first scene), whether or not a renderer is attached. The render layer sets it to clear,
    // visit and present.
    using DrawHook = std::function<void(Scene* runningScene)>;
    void setDrawHook(DrawHook hook);
    // Called when a scene that is not a transition becomes the running scene (taken up directly,
    // or at the end of the transition that brought it in), before it is entered.
    using SceneObserver = std::function<void(Scene* scene)>;
    void setSceneObserver(SceneObserver observer);
    // Called when a transition becomes the running scene, before it is entered, with its
    // duration and its incoming scene (null when it was made without one).
    using TransitionObserver = std::function<void(float seconds, Scene* incoming)>;
    void setTransitionObserver(TransitionObserver observer);

    // Tears down every scene, timer, action, listener, queued event, posted function and hook,
    // drains the autorelease pool and returns the director to its start-up state (window and
    // design 768 x 1024, 1/60 s, not paused, no frames). Tests call it between cases.
    void reset();

private:
    Director();
    ~Director();
    void takeUpNextScene();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
