#pragma once

#include <functional>

#include "engine/input/EventListener.h"

namespace engine {

class Event;

// The phone's back key (Escape or Backspace on a desktop).
constexpr int kKeyBack = 6;

// Key listener: every registered, unpaused keyboard listener gets each key, front first, until
// one stops the event.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(int keyCode, Event*)> onKeyPressed;
    std::function<void(int keyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace engine
