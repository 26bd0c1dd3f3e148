#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target's opacity to 255; the reverse is a FadeOut of the same length.
class FadeIn : public PropertyTween<FadeIn, uint8_t> {
public:
    static FadeIn* create(float duration) { return make(duration, 255); }

    static uint8_t read(const Node& node) { return FadeTo::read(node); }
    static void write(Node& node, uint8_t opacity) { FadeTo::write(node, opacity); }

    ActionInterval* reverse() const override;

protected:
    friend class PropertyTween<FadeIn, uint8_t>;
    FadeIn() = default;
};

}  // namespace engine
