/*
 * Drives the engine frame by frame around one running scene. Each drawScene call runs posted
 * functions, delivers input, advances timers and actions, swaps scenes if one waits, draws, and
 * drains the autorelease pool. runWithScene and replaceScene only note the next scene, so the swap
 * falls between the updates and the drawing and not inside the caller. Only the posted functions
 * are guarded by a lock; the rest of the state expects a single thread.
 */
#include "engine/scene/Director.h"

#include "engine/platform/GLView.h"

#include <mutex>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

namespace {

constexpr double kDefaultInterval = 1.0 / 60.0;
const Size kDefaultSize(768.f, 1024.f);

// Null for a null scene or a plain one. The static cast relies on isTransition being true only for
// TransitionScene and classes derived from it.
TransitionScene* asTransition(Scene* scene) {
    return scene && scene->isTransition() ? static_cast<TransitionScene*>(scene) : nullptr;
}

// A scene leaving for good: the exit callbacks, then its timers, actions and listeners go.
void retire(Scene* scene) {
    // A scene that is not running gets no exit callbacks, but its cleanup still runs.
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    scene->cleanup();
}

}  // namespace

struct Director::Impl {
    Scheduler scheduler;
    ActionManager actions;
    EventDispatcher dispatcher;

    Size frame = kDefaultSize;
    Size design = kDefaultSize;
    // Derived, so refreshWinSize must follow every change to frame, design or designSet. With a
    // 1536 x 2048 frame it is 1536 x 2048 until a design size is set, and that design size from
    // then on, whatever the frame does.
    Size winSize = kDefaultSize;
    bool designSet = false;

    double interval = kDefaultInterval;
    bool displayStats = false;
    unsigned long totalFrames = 0;
    bool paused = false;

    RefPtr<Scene> running;
    // Retained, so an autoreleased scene passed to replaceScene stays alive until takeUpNextScene
    // moves it to `running`.
    RefPtr<Scene> next;

    // Guards `posted` and nothing else.
    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;

    // Not retained, unlike the view: whoever sets it keeps it alive for as long as drawScene may
    // use it, or sets null first.
    Renderer* renderer = nullptr;
    RefPtr<GLView> view;
    DrawHook drawHook;
    SceneObserver sceneObserver;
    TransitionObserver transitionObserver;

    void refreshWinSize() { winSize = designSet ? design : frame; }
};

Director& Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach their managers.
    static Director* director = new Director();
    return *director;
}

Director::Director() : impl_(new Impl()) {}
Director::~Director() = default;

Scheduler& Director::getScheduler() { return impl_->scheduler; }
ActionManager& Director::getActionManager() { return impl_->actions; }
EventDispatcher& Director::getEventDispatcher() { return impl_->dispatcher; }

// --- window and design space ---

void Director::setFrameSize(const Size& pixels) {
    // Written as !(x > 0) so that NaN is refused as well, which x <= 0 would let through.
    // convertToGL divides by the frame size.
    if (!(pixels.width > 0.f) || !(pixels.height > 0.f)) {
        ENGINE_LOGE("Director", "setFrameSize: %g x %g refused; the window needs a positive size",
                    static_cast<double>(pixels.width), static_cast<double>(pixels.height));
        return;
    }
    if (pixels == impl_->frame) return;
    impl_->frame = pixels;
    impl_->refreshWinSize();
}

const Size& Director::getFrameSize() const { return impl_->frame; }

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    (void)policy;  // exact fit is the only policy
    if (!(width > 0.f) || !(height > 0.f)) {
        ENGINE_LOGE("Director", "setDesignResolutionSize: %g x %g refused; use a positive size",
                    static_cast<double>(width), static_cast<double>(height));
        return;
    }
    // The designSet test matters for a first call with 768 x 1024: it equals the default, yet must
    // be recorded, because until then the window size follows the frame.
    if (impl_->designSet && impl_->design == Size(width, height)) return;
    impl_->design = Size(width, height);
    impl_->designSet = true;
    impl_->refreshWinSize();
}

const Size& Director::getWinSize() const { return impl_->winSize; }

Size Director::getVisibleSize() const { return impl_->winSize; }

Vec2 Director::getVisibleOrigin() const { return Vec2(0.f, 0.f); }

// Exact fit: each axis is stretched on its own, so x scales by frame/design width and y by
// frame/design height, with y flipped (the view's origin is its top left).
Vec2 Director::convertToGL(const Vec2& viewPoint) const {
    // With a 1536 x 2048 frame and a 768 x 1024 design, the view point (300, 200) gives x = 300 *
    // 768 / 1536 = 150 and y = 1024 - 200 * 1024 / 2048 = 924.
    const Size& frame = impl_->frame;
    const Size& win = impl_->winSize;
    return Vec2(viewPoint.x * win.width / frame.width, win.height - viewPoint.y * win.height / frame.height);
}

Vec2 Director::convertToUI(const Vec2& glPoint) const {
    // The inverse of convertToGL: with the same sizes, (150, 924) gives x = 150 * 1536 / 768 = 300
    // and y = (1024 - 924) * 2048 / 1024 = 200.
    const Size& frame = impl_->frame;
    const Size& win = impl_->winSize;
    return Vec2(glPoint.x * frame.width / win.width, (win.height - glPoint.y) * frame.height / win.height);
}

// --- time ---

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0.0)) {
        ENGINE_LOGE("Director", "setAnimationInterval: %g refused; use a positive number of seconds", seconds);
        return;
    }
    impl_->interval = seconds;
}

double Director::getAnimationInterval() const { return impl_->interval; }
void Director::setDisplayStats(bool show) { impl_->displayStats = show; }
bool Director::isDisplayStats() const { return impl_->displayStats; }
unsigned long Director::getTotalFrames() const { return impl_->totalFrames; }

// --- scenes ---

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        ENGINE_LOGE("Director", "runWithScene: the scene is null; create it first");
        return;
    }
    // The message does not end the call: the scene is queued all the same and replaces the running
    // one at the next swap.
    if (impl_->running) {
        ENGINE_LOGE("Director", "runWithScene: a scene already runs; use replaceScene to change it");
    }
    impl_->next = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        ENGINE_LOGE("Director", "replaceScene: the scene is null; create it first");
        return;
    }
    // The running scene is accepted while another one waits: it takes that one's place in `next`,
    // and takeUpNextScene then finds nothing to change. This is how a replacement is called off.
    if (scene == impl_->running.get() && !impl_->next) {
        ENGINE_LOGE("Director", "replaceScene: the scene is already running; pass a new scene");
        return;
    }
    // Of several calls before the swap the last wins; a scene queued earlier is let go without
    // ever being entered.
    impl_->next = scene;
}

Scene* Director::getRunningScene() const { return impl_->running.get(); }
Scene* Director::getNextScene() const { return impl_->next.get(); }

void Director::pause() { impl_->paused = true; }
void Director::resume() { impl_->paused = false; }
bool Director::isPaused() const { return impl_->paused; }

void Director::takeUpNextScene() {
    Impl& d = *impl_;
    // Emptied before any callback runs, so a replaceScene made from an exit or enter callback
    // fills `next` anew and is taken up in the following frame.
    RefPtr<Scene> incoming = std::move(d.next);
    d.next = nullptr;
    RefPtr<Scene> old = d.running;
    if (incoming == old) return;  // asked back for the scene that runs: nothing changes

    TransitionScene* oldTransition = asTransition(old.get());
    TransitionScene* newTransition = asTransition(incoming.get());

    if (old) {
        if (newTransition && newTransition->getOutScene() == old.get()) {
            // The transition exits its outgoing scene itself, at its end.
        } else if (newTransition && newTransition->getInScene() == old.get()) {
            // A transition towards the scene that runs: that scene simply stays.
        } else if (oldTransition) {
            // Held across retire, in case the transition lets go of it. Going from A to B through
            // transition T: T replaces A, which stays running; later B replaces T, is found equal
            // to `incoming` and is left running. If C comes instead while T runs, B has no one
            // left to exit it and is retired below.
            RefPtr<Scene> handedOver = oldTransition->getInScene();
            retire(oldTransition);  // its onExit exits the outgoing scene
            if (handedOver && handedOver != incoming && handedOver->isRunning()) {
                ENGINE_LOGW("Director", "replaceScene: a transition was cut short by another scene");
                retire(handedOver.get());
            }
        } else {
            retire(old.get());
        }
    }

    // Set before the observers and onEnter, so getRunningScene already gives the new scene inside
    // them. During the exit callbacks above it still gave the old one.
    d.running = incoming;
    old = nullptr;  // the replaced scene goes before the new one enters
    if (newTransition) {
        // Reports the scene the transition leads to, not the transition. When that scene later
        // takes over from the transition, sceneObserver is told of it as well.
        if (d.transitionObserver) d.transitionObserver(newTransition->getDuration(), newTransition->getInScene());
    } else if (d.sceneObserver) {
        d.sceneObserver(incoming.get());
    }
    // The incoming scene of a finished transition runs already.
    if (!incoming->isRunning()) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
}

// --- loop ---

void Director::drawScene() {
    Impl& d = *impl_;

    // 1. Functions posted from other threads.
    std::vector<std::function<void()>> posted;
    {
        // Swapped out under the lock and run without it: a posted function may itself call
        // performInEngineThread, which would otherwise lock the same mutex twice. What it posts
        // runs in the next frame.
        std::lock_guard<std::mutex> lock(d.postedMutex);
        posted.swap(d.posted);
    }
    for (auto& function : posted) function();

    // 2. Input.
    d.dispatcher.deliverQueuedEvents();

    // 3. Time.
    if (!d.paused) {
        // A fixed step, not measured time: at the default interval each frame advances 1/60 s
        // however long it really took. While paused only this step is skipped; posted functions,
        // input, scene changes and drawing go on.
        const float dt = static_cast<float>(d.interval);
        d.scheduler.update(dt);
        d.actions.update(dt);
    }

    // 4. Scene replacement.
    if (d.next) takeUpNextScene();

    // 5. Drawing, then the frame's autoreleased objects go.
    if (d.drawHook) {
        // The hook replaces the renderer's whole frame, clearing included, and gets null when no
        // scene runs.
        d.drawHook(d.running.get());
    } else if (d.renderer) {
        // A whole frame: cleared, the scene queued, everything drawn, so the frame can be read
        // back (Renderer::readPixels) or shown right after.
        d.renderer->beginFrame();
        if (d.running) d.running->visit(d.renderer, AffineTransform::identity());
        d.renderer->endFrame();
    }
    ++d.totalFrames;
    AutoreleasePool::current().drain();
}

void Director::performInEngineThread(std::function<void()> function) {
    // Calling an empty std::function throws, so it is turned away here instead of failing later
    // inside drawScene.
    if (!function) return;
    std::lock_guard<std::mutex> lock(impl_->postedMutex);
    impl_->posted.push_back(std::move(function));
}

void Director::setRenderer(Renderer* renderer) { impl_->renderer = renderer; }
void Director::setOpenGLView(GLView* view) { impl_->view = view; }

GLView* Director::getOpenGLView() const { return impl_->view.get(); }

Renderer* Director::getRenderer() const { return impl_->renderer; }

void Director::setDrawHook(DrawHook hook) { impl_->drawHook = std::move(hook); }
void Director::setSceneObserver(SceneObserver observer) { impl_->sceneObserver = std::move(observer); }
void Director::setTransitionObserver(TransitionObserver observer) { impl_->transitionObserver = std::move(observer); }

// The order counts: the scene is retired while the managers still hold its timers, actions and
// listeners, then the managers drop whatever is left, and the pool is drained last to free what
// was autoreleased on the way.
void Director::reset() {
    Impl& d = *impl_;
    {
        std::lock_guard<std::mutex> lock(d.postedMutex);
        d.posted.clear();
    }
    d.drawHook = nullptr;
    d.sceneObserver = nullptr;
    d.transitionObserver = nullptr;
    d.renderer = nullptr;
    d.view = nullptr;

    d.next = nullptr;
    if (RefPtr<Scene> old = d.running) {
        // Cleared before the exit callbacks, so getRunningScene gives null inside them; `old`
        // keeps the scene alive meanwhile.
        d.running = nullptr;
        RefPtr<Scene> handedOver;
        // A transition may already have entered its incoming scene. That scene is fetched before
        // the transition is retired and, if it runs, retired after it, so it gets its exit
        // callbacks too.
        if (TransitionScene* transition = asTransition(old.get())) handedOver = transition->getInScene();
        retire(old.get());
        if (handedOver && handedOver->isRunning()) retire(handedOver.get());
    }
    d.scheduler.unscheduleAll();
    d.scheduler.setTimeScale(1.f);
    d.actions.removeAllActions();
    d.dispatcher.reset();

    d.frame = kDefaultSize;
    d.design = kDefaultSize;
    d.designSet = false;
    // Needs designSet cleared first; the window size then follows the default frame, 768 x 1024.
    d.refreshWinSize();
    d.interval = kDefaultInterval;
    d.displayStats = false;
    d.totalFrames = 0;
    d.paused = false;
    AutoreleasePool::current().drain();
}

}  // namespace engine
