#pragma once

#include <functional>
#include <vector>

#include "engine/input/EventListener.h"

namespace engine {

class Event;
class Touch;

// Single-touch listener. onTouchBegan (required) returns whether the listener claims the touch;
// only a claimer gets that touch's moves, end and cancel. A claimer that swallows stops the
// touch there: listeners behind it are not asked at all. A listener without onTouchCancelled
// simply misses cancels.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    // Whether this listener claimed the touch with that id and still holds it.
    bool hasClaimed(int touchId) const;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    void claim(int touchId);
    void releaseClaim(int touchId);

    bool swallow_ = false;
    std::vector<int> claimed_;
};

}  // namespace engine
