// Stub until the director lands: owns the managers and the design size, runs nothing.
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {
struct Director::Impl {
    Scheduler scheduler;
    ActionManager actions;
    EventDispatcher dispatcher;
    Size frame{768, 1024};
    Size design{768, 1024};
};
Director& Director::getInstance() {
    static Director* d = new Director();
    return *d;
}
Director::Director() : impl_(new Impl()) {}
Director::~Director() = default;
Scheduler& Director::getScheduler() { return impl_->scheduler; }
ActionManager& Director::getActionManager() { return impl_->actions; }
EventDispatcher& Director::getEventDispatcher() { return impl_->dispatcher; }
void Director::setFrameSize(const Size& s) { impl_->frame = s; }
const Size& Director::getFrameSize() const { return impl_->frame; }
void Director::setDesignResolutionSize(float w, float h, ResolutionPolicy) { impl_->design = Size(w, h); }
const Size& Director::getWinSize() const { return impl_->design; }
Size Director::getVisibleSize() const { return impl_->design; }
Vec2 Director::getVisibleOrigin() const { return {}; }
Vec2 Director::convertToGL(const Vec2& p) const { return p; }
Vec2 Director::convertToUI(const Vec2& p) const { return p; }
void Director::setAnimationInterval(double) {}
double Director::getAnimationInterval() const { return 1.0 / 60; }
void Director::setDisplayStats(bool) {}
bool Director::isDisplayStats() const { return false; }
unsigned long Director::getTotalFrames() const { return 0; }
void Director::runWithScene(Scene*) {}
void Director::replaceScene(Scene*) {}
Scene* Director::getRunningScene() const { return nullptr; }
Scene* Director::getNextScene() const { return nullptr; }
void Director::pause() {}
void Director::resume() {}
bool Director::isPaused() const { return false; }
void Director::drawScene() {}
void Director::performInEngineThread(std::function<void()> f) {}
void Director::setRenderer(Renderer*) {}
Renderer* Director::getRenderer() const { return nullptr; }
void Director::reset() {}
}  // namespace engine
