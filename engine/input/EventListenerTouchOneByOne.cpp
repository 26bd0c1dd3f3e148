/*
 * Keeps the ids of the touches a listener has claimed in an unsorted vector, searched from the
 * front.
 */
#include "engine/input/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return autoreleased(new EventListenerTouchOneByOne());
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
}

void EventListenerTouchOneByOne::claim(int touchId) {
    // Each id is stored at most once, so claiming twice changes nothing.
    if (!hasClaimed(touchId)) claimed_.push_back(touchId);
}

void EventListenerTouchOneByOne::releaseClaim(int touchId) {
    claimed_.erase(std::remove(claimed_.begin(), claimed_.end(), touchId), claimed_.end());
}

}  // namespace engine
