#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target's opacity to 0; the reverse is a FadeIn of the same length.
class FadeOut : public PropertyTween<FadeOut, uint8_t> {
public:
    static FadeOut* create(float duration) { return make(duration, 0); }

    static uint8_t read(const Node& node) { return FadeTo::read(node); }
    static void write(Node& node, uint8_t opacity) { FadeTo::write(node, opacity); }

    ActionInterval* reverse() const override;

protected:
    friend class PropertyTween<FadeOut, uint8_t>;
    FadeOut() = default;
};

}  // namespace engine
