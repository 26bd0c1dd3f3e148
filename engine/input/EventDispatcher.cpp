#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventListenerAcceleration.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

namespace {

struct Entry {
    RefPtr<EventListener> listener;
    Node* node = nullptr;  // scene-graph priority when set
    int priority = 0;
    unsigned serial = 0;
    bool removed = false;
};

// What the dispatch loop holds for one listener: the listener and its node stay alive until
// the dispatch ends.
struct Held {
    std::shared_ptr<Entry> entry;
    RefPtr<EventListener> listener;
    RefPtr<Node> node;
};

struct QueuedEvent {
    enum class Kind { Touch, Key, Acceleration };
    Kind kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;
    int id = 0;  // touch id or key code
    Vec2 point;
    bool pressed = false;
    Acceleration acceleration;
};

// Nodes in the order the running scene's visit draws them (ignoring visibility: an invisible
// node's listeners still take events and rank where the node would draw).
void rankInDrawOrder(Node* node, std::unordered_map<const Node*, unsigned>& rank, unsigned& next) {
    if (!node) return;
    // Both scenes of a transition rank below the transition node itself, the incoming one above
    // the outgoing one.
    if (auto* transition = dynamic_cast<TransitionScene*>(node)) {
        rankInDrawOrder(transition->getOutScene(), rank, next);
        rankInDrawOrder(transition->getInScene(), rank, next);
    }
    const std::vector<Node*> children = node->getChildrenInDrawOrder();
    std::size_t i = 0;
    // Relies on the children arriving sorted by z. For a root with leaf children at z -1 and 2,
    // the ranks are 1 for the first child, 2 for the root and 3 for the second child, so listeners
    // are asked in the order 3, 2, 1.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) rankInDrawOrder(children[i], rank, next);
    rank[node] = next++;
    for (; i < children.size(); ++i) rankInDrawOrder(children[i], rank, next);
}

}  // namespace

struct EventDispatcher::Impl {
    bool enabled = true;
    bool accelerometer = false;
    std::vector<std::shared_ptr<Entry>> entries;
    unsigned nextSerial = 0;
    // Counts nested dispatches, since a callback can start another; entries are erased only back
    // at zero.
    int dispatching = 0;
    std::vector<QueuedEvent> queue;
    std::map<int, RefPtr<Touch>> touches;

    std::shared_ptr<Entry> add(EventListener* listener, Node* node, int priority) {
        if (!listener) {
            ENGINE_LOGE("EventDispatcher", "addEventListener: the listener is null; create it first");
            return nullptr;
        }
        if (listener->registered_) {
            ENGINE_LOGE("EventDispatcher",
                        "addEventListener: the listener is already added; create another listener "
                        "for another node");
            return nullptr;
        }
        if (listener->getType() == EventListener::Type::TouchOneByOne &&
            !static_cast<EventListenerTouchOneByOne*>(listener)->onTouchBegan) {
            ENGINE_LOGE("EventDispatcher",
                        "addEventListener: a touch listener needs onTouchBegan; set it before adding");
            return nullptr;
        }
        auto entry = std::make_shared<Entry>();
        entry->listener = listener;
        entry->node = node;
        entry->priority = priority;
        entry->serial = nextSerial++;
        listener->registered_ = true;
        listener->node_ = node;
        listener->fixedPriority_ = priority;
        entries.push_back(entry);
        return entry;
    }

    // Marks the entry and leaves it in the list, so callers can loop over entries while removing.
    // The listener can be added again at once, under a new entry.
    void remove(Entry& entry) {
        if (entry.removed) return;
        entry.removed = true;
        EventListener* listener = entry.listener.get();
        listener->registered_ = false;
        listener->node_ = nullptr;
        // Claims must not survive removal, or a listener added again would get the moves of a
        // touch it claimed before.
        if (listener->getType() == EventListener::Type::TouchOneByOne)
            static_cast<EventListenerTouchOneByOne*>(listener)->claimed_.clear();
        entry.node = nullptr;  // the node may be on its way out; never look at it again
    }

    void sweep() {
        if (dispatching > 0) return;
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& e) { return e->removed; }),
                      entries.end());
    }

    static bool isLive(const Entry& entry) { return !entry.removed && (!entry.node || entry.node->isRunning()); }

    // The live listeners of one type, in the order they are asked.
    std::vector<Held> ordered(EventListener::Type type) {
        std::vector<std::shared_ptr<Entry>> picked;
        bool anySceneGraph = false;
        for (const auto& e : entries) {
            if (e->removed || e->listener->getType() != type) continue;
            picked.push_back(e);
            anySceneGraph = anySceneGraph || e->node;
        }
        std::unordered_map<const Node*, unsigned> rank;
        if (anySceneGraph) {
            unsigned next = 1;  // 0: not reached from the running scene
            rankInDrawOrder(Director::getInstance().getRunningScene(), rank, next);
        }
        // Fixed priorities below zero, then nodes, then zero and up: priorities -5 and -1, a
        // node's listener, then 0 and 3 are asked in just that order.
        auto band = [](const Entry& e) { return e.node ? 1 : (e.priority < 0 ? 0 : 2); };
        auto rankOf = [&rank](const Entry& e) {
            auto it = rank.find(e.node);
            // Nodes outside the running scene get 0, and as higher ranks go first they end up last
            // in their band.
            return it == rank.end() ? 0u : it->second;
        };
        std::stable_sort(picked.begin(), picked.end(), [&](const auto& a, const auto& b) {
            const int ba = band(*a), bb = band(*b);
            if (ba != bb) return ba < bb;
            if (ba == 1) {
                const unsigned ra = rankOf(*a), rb = rankOf(*b);
                if (ra != rb) return ra > rb;  // drawn later is in front
            } else if (a->priority != b->priority) {
                return a->priority < b->priority;
            }
            return a->serial < b->serial;
        });
        std::vector<Held> held;
        held.reserve(picked.size());
        // The node is retained here because the entry holds a bare pointer that remove clears, and
        // a callback may drop the last other reference.
        for (auto& e : picked) held.push_back(Held{e, e->listener, RefPtr<Node>(e->node)});
        return held;
    }

    // Asks the live listeners of one type in order, until the event is stopped or `ask` returns
    // false (a swallowed touch). Listeners removed meanwhile stay held and are swept at the end.
    template <class Listener, class Ask>
    void dispatch(EventListener::Type type, Event::Type eventType, Ask ask) {
        ++dispatching;
        std::vector<Held> listeners = ordered(type);
        Event event(eventType);
        for (Held& held : listeners) {
            // Checked at each turn, since an earlier callback may have removed this listener or
            // stopped its node.
            if (!isLive(*held.entry)) continue;
            event.setCurrentTarget(held.node.get());
            if (!ask(*static_cast<Listener*>(held.listener.get()), *held.entry, event)) break;
            if (event.isStopped()) break;
        }
        --dispatching;
        sweep();
    }

    // Drops the touch and the claims on it together; a claim left behind would let a new touch
    // with the same id reach a listener that did not claim it.
    void forgetTouch(int id) {
        touches.erase(id);
        for (auto& e : entries)
            if (e->listener->getType() == EventListener::Type::TouchOneByOne)
                static_cast<EventListenerTouchOneByOne*>(e->listener.get())->releaseClaim(id);
    }
};

EventDispatcher::EventDispatcher() : impl_(new Impl()) {}
EventDispatcher::~EventDispatcher() = default;

// Read at the start of each event's dispatch, so a change made in a callback affects the next
// event, even one in the same batch, but not the remaining listeners of the current one.
void EventDispatcher::setEnabled(bool enabled) { impl_->enabled = enabled; }
bool EventDispatcher::isEnabled() const { return impl_->enabled; }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        ENGINE_LOGE("EventDispatcher",
                    "addEventListenerWithSceneGraphPriority: the node is null; pass the node the "
                    "listener belongs to, or use a fixed priority");
        return;
    }
    impl_->add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (priority == 0) {
        ENGINE_LOGW("EventDispatcher",
                    "addEventListenerWithFixedPriority: priority 0 is the scene graph's; use a "
                    "negative priority to go before it or a positive one after (taken as after)");
    }
    impl_->add(listener, nullptr, priority);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    for (auto& e : impl_->entries)
        if (!e->removed && e->listener.get() == listener) impl_->remove(*e);
    impl_->sweep();
}

// Compares the pointer and never follows it, so a node can pass itself while it is being
// destroyed.
void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (!node) return;
    bool any = false;
    for (auto& e : impl_->entries) {
        if (!e->removed && e->node == node) {
            impl_->remove(*e);
            any = true;
        }
    }
    if (any) impl_->sweep();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& e : impl_->entries) impl_->remove(*e);
    impl_->sweep();
}

void EventDispatcher::setAccelerometerEnabled(bool enabled) { impl_->accelerometer = enabled; }
bool EventDispatcher::isAccelerometerEnabled() const { return impl_->accelerometer; }

// --- queue ---

void EventDispatcher::queueTouch(TouchPhase phase, int id, const Vec2& viewPoint) {
    QueuedEvent event;
    event.kind = QueuedEvent::Kind::Touch;
    event.phase = phase;
    event.id = id;
    event.point = viewPoint;
    impl_->queue.push_back(event);
}

void EventDispatcher::queueKey(int keyCode, bool pressed) {
    QueuedEvent event;
    event.kind = QueuedEvent::Kind::Key;
    event.id = keyCode;
    event.pressed = pressed;
    impl_->queue.push_back(event);
}

void EventDispatcher::queueAcceleration(const Acceleration& acceleration) {
    QueuedEvent event;
    event.kind = QueuedEvent::Kind::Acceleration;
    event.acceleration = acceleration;
    impl_->queue.push_back(event);
}

void EventDispatcher::deliverQueuedEvents() {
    std::vector<QueuedEvent> batch;
    // Swapping empties the queue before the first callback runs, so input queued by a callback
    // cannot grow the vector being looped over.
    batch.swap(impl_->queue);
    for (const QueuedEvent& event : batch) {
        switch (event.kind) {
            case QueuedEvent::Kind::Touch: dispatchTouch(event.phase, event.id, event.point); break;
            case QueuedEvent::Kind::Key: dispatchKey(event.id, event.pressed); break;
            case QueuedEvent::Kind::Acceleration: dispatchAcceleration(event.acceleration); break;
        }
    }
}

// --- dispatch ---

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, const Vec2& viewPoint) {
    Impl& d = *impl_;
    const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    // A new beginning replaces whatever was left of an earlier touch with this id (one whose end
    // was dropped), even when the beginning itself is dropped.
    if (phase == TouchPhase::Began) d.forgetTouch(id);
    if (!d.enabled) {
        if (ends) d.forgetTouch(id);
        return;
    }

    RefPtr<Touch> touch;
    if (phase == TouchPhase::Began) {
        touch = Touch::create(id, viewPoint);
        d.touches[id] = touch;
    } else {
        auto it = d.touches.find(id);
        if (it == d.touches.end()) return;  // began while off, or never began: no claimer
        touch = it->second;
        touch->moveTo(viewPoint);
    }

    d.dispatch<EventListenerTouchOneByOne>(EventListener::Type::TouchOneByOne, Event::Type::Touch,
                                           [&](EventListenerTouchOneByOne& listener, const Entry& entry, Event& event) {
                                               if (phase == TouchPhase::Began) {
                                                   // A copy: the callback may reassign its own listener's functions.
                                                   auto began = listener.onTouchBegan;
                                                   const bool claimed = began && began(touch.get(), &event);
                                                   if (claimed && !entry.removed) listener.claim(id);
                                                   return !(claimed && listener.isSwallowTouches());
                                               }
                                               if (!listener.hasClaimed(id)) return true;
                                               std::function<void(Touch*, Event*)> callback;
                                               switch (phase) {
                                                   case TouchPhase::Moved: callback = listener.onTouchMoved; break;
                                                   case TouchPhase::Ended: callback = listener.onTouchEnded; break;
                                                   case TouchPhase::Cancelled:
                                                       callback = listener.onTouchCancelled;
                                                       break;
                                                   case TouchPhase::Began: break;
                                               }
                                               if (callback) callback(touch.get(), &event);
                                               return !listener.isSwallowTouches();
                                           });
    if (ends) d.forgetTouch(id);
}

void EventDispatcher::dispatchKey(int keyCode, bool pressed) {
    Impl& d = *impl_;
    if (!d.enabled) return;
    d.dispatch<EventListenerKeyboard>(EventListener::Type::Keyboard, Event::Type::Keyboard,
                                      [&](EventListenerKeyboard& listener, const Entry&, Event& event) {
                                          auto callback = pressed ? listener.onKeyPressed : listener.onKeyReleased;
                                          if (callback) callback(keyCode, &event);
                                          return true;
                                      });
}

void EventDispatcher::dispatchAcceleration(const Acceleration& acceleration) {
    Impl& d = *impl_;
    if (!d.enabled || !d.accelerometer) return;
    d.dispatch<EventListenerAcceleration>(EventListener::Type::Acceleration, Event::Type::Acceleration,
                                          [&](EventListenerAcceleration& listener, const Entry&, Event& event) {
                                              Acceleration reading = acceleration;
                                              auto callback = listener.onAccelerationEvent;
                                              if (callback) callback(&reading, &event);
                                              return true;
                                          });
}

void EventDispatcher::reset() {
    removeAllEventListeners();
    // A batch already taken by deliverQueuedEvents is not affected; its remaining events still
    // run, now without the removed listeners.
    impl_->queue.clear();
    impl_->touches.clear();
    impl_->enabled = true;
    impl_->accelerometer = false;
}

}  // namespace engine
