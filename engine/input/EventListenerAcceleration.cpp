#include "engine/input/EventListenerAcceleration.h"

namespace engine {

EventListenerAcceleration* EventListenerAcceleration::create(std::function<void(Acceleration*, Event*)> callback) {
    auto* listener = new EventListenerAcceleration();
    listener->onAccelerationEvent = std::move(callback);
    return autoreleased(listener);
}

}  // namespace engine
