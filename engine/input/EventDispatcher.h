#pragma once

#include <memory>
#include <vector>

#include "engine/base/Vec2.h"

namespace engine {

class EventListener;
class Node;

// The single global event dispatcher (owned by the director).
//
// While disabled (setEnabled(false)) touches, keys and acceleration are dropped, not queued.
// Listeners with scene-graph priority are asked in front-to-back draw order of their nodes;
// fixed-priority listeners by priority (lower first; negative before the scene graph, positive
// after). A listener is paused while its node is not running. Listeners may add or remove
// listeners and nodes during dispatch: removal is deferred, and the listener (and its node) is
// kept alive until its callback returns.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    void setEnabled(bool enabled);
    bool isEnabled() const;

    // The dispatcher retains the listener until it is removed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
