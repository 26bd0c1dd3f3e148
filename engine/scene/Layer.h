#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Event;

// A full-window container; every game screen derives from it. Like a scene, its position is its
// bottom left and it scales and turns about the window's centre (so a vertical squeeze of 0.85
// shrinks towards y 512). Helpers test "is the parent a layer" with dynamic_cast.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    // Key handlers a screen overrides and binds to its own keyboard listener
    // (EventListenerKeyboard); the layer itself registers nothing.
    virtual void onKeyPressed(int keyCode, Event* event) {}
    virtual void onKeyReleased(int keyCode, Event* event) {}

protected:
    Layer() = default;
};

}  // namespace engine
