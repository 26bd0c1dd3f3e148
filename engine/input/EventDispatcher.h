#pragma once

#include <memory>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/input/Touch.h"

namespace engine {

class EventListener;
class Node;
struct Acceleration;

// The single global event dispatcher (owned by the director).
//
// Input arrives queued: the window (or the test harness) queues touches in view coordinates,
// keys and accelerometer readings, and the director delivers the queue at step 2 of the next
// frame. Each event is checked at its own delivery: while the dispatcher is disabled
// (setEnabled(false)) touches, keys and acceleration are dropped, not kept for later.
//
// Order of listeners for each event: fixed-priority listeners with a negative priority (lower
// first), then scene-graph listeners front to back (the reverse of the order in which the
// running scene's visit draws their nodes: z order, negative z before the parent, a
// transition's outgoing and incoming scenes before its own children), then fixed priorities 0
// and up. Listeners with equal rank keep the order in which they were added. Nodes that the
// running scene does not reach come last. A listener is paused (skipped) while its node is not
// running; invisibility does not pause it.
//
// Touches (one by one): a touch begins at every listener in order until one claims it and
// swallows; its moves, end and cancel go, in the same order, only to the listeners that claimed
// it. A touch whose beginning was dropped reaches no one, even when its end arrives after the
// dispatcher came back on; a new beginning with the same id forgets any earlier touch with it.
//
// Listeners may add or remove listeners and nodes during dispatch: a listener added during a
// dispatch waits for the next event; removal is deferred (a removed listener is never called
// again), and every listener of the event and its node are retained until the dispatch ends,
// so a node removing itself from its own callback is safe.
//
// Not thread-safe: queue input on the engine's thread (other threads go through
// Director::performInEngineThread).
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void setEnabled(bool enabled);
    bool isEnabled() const;

    // The dispatcher retains the listener until it is removed. A listener is added once;
    // adding it again logs and does nothing.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is the scene graph's rank: use a negative priority to go before the scene
    // graph, a positive one after it.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();

    // The device's accelerometer: readings are dropped while it is off (the start-up state).
    void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const;

    // --- the input queue (delivered by the director at step 2 of the next frame) ---
    void queueTouch(TouchPhase phase, int id, const Vec2& viewPoint);
    void queueKey(int keyCode, bool pressed);
    void queueAcceleration(const Acceleration& acceleration);
    // Delivers what was queued before the call; what callbacks queue waits for the next call.
    void deliverQueuedEvents();

    // --- immediate dispatch (what delivery does for each queued event) ---
    void dispatchTouch(TouchPhase phase, int id, const Vec2& viewPoint);
    void dispatchKey(int keyCode, bool pressed);
    void dispatchAcceleration(const Acceleration& acceleration);

    // Drops every listener, queued event and touch in flight; enabled, accelerometer off.
    void reset();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
