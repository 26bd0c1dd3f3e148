// Stub until the dispatcher lands.
#include "engine/input/EventDispatcher.h"

namespace engine {
struct EventDispatcher::Impl { bool enabled = true; };
EventDispatcher::EventDispatcher() : impl_(new Impl()) {}
EventDispatcher::~EventDispatcher() = default;
void EventDispatcher::setEnabled(bool e) { impl_->enabled = e; }
bool EventDispatcher::isEnabled() const { return impl_->enabled; }
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener*, Node*) {}
void EventDispatcher::addEventListenerWithFixedPriority(EventListener*, int) {}
void EventDispatcher::removeEventListener(EventListener*) {}
void EventDispatcher::removeEventListenersForTarget(Node*) {}
void EventDispatcher::removeAllEventListeners() {}
}  // namespace engine
