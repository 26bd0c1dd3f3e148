#pragma once

#include <cstdint>

#include "engine/actions/PropertyTween.h"

namespace engine {

// Tints the target to a colour; each channel moves on its own and rounds to the nearest step.
class TintTo : public PropertyTween<TintTo, Color3B> {
public:
    static TintTo* create(float duration, const Color3B& color) { return make(duration, color); }
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
        return make(duration, Color3B(red, green, blue));
    }

    static Color3B read(const Node& node) { return node.getColor(); }
    static void write(Node& node, const Color3B& color) { node.setColor(color); }

protected:
    friend class PropertyTween<TintTo, Color3B>;
    TintTo() = default;
};

}  // namespace engine
