#pragma once

#include <functional>

#include "engine/input/EventListener.h"

namespace engine {

class Event;

// One accelerometer reading, in g along the device's axes.
struct Acceleration {
    double x = 0, y = 0, z = 0;
    double timestamp = 0;
};

// Accelerometer listener. Readings reach it only while the dispatcher's accelerometer switch is
// on (EventDispatcher::setAccelerometerEnabled) and the dispatcher itself is enabled.
class EventListenerAcceleration : public EventListener {
public:
    static EventListenerAcceleration* create(std::function<void(Acceleration*, Event*)> callback);

    std::function<void(Acceleration*, Event*)> onAccelerationEvent;

private:
    EventListenerAcceleration() : EventListener(Type::Acceleration) {}
};

}  // namespace engine
