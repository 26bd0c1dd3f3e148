#pragma once

#include <cstdint>

#include "engine/actions/PropertyTween.h"

namespace engine {

// Fades the target's opacity to a value (0..255). Intermediate opacities round to the nearest
// step; an ease that overshoots is clamped to 0..255.
class FadeTo : public PropertyTween<FadeTo, uint8_t> {
public:
    static FadeTo* create(float duration, uint8_t opacity) { return make(duration, opacity); }

    static uint8_t read(const Node& node) { return node.getOpacity(); }
    static void write(Node& node, uint8_t opacity) { node.setOpacity(opacity); }

protected:
    friend class PropertyTween<FadeTo, uint8_t>;
    FadeTo() = default;
};

}  // namespace engine
