#pragma once

#include "engine/actions/PropertyTween.h"

namespace engine {

// Multiplies the target's scale by a factor (one for both axes, or one per axis); the reverse
// divides by it.
class ScaleBy : public PropertyTween<ScaleBy, Vec2> {
public:
    static ScaleBy* create(float duration, float factor) { return make(duration, {factor, factor}); }
    static ScaleBy* create(float duration, float factorX, float factorY) { return make(duration, {factorX, factorY}); }

    static Vec2 read(const Node& node) { return {node.getScaleX(), node.getScaleY()}; }
    static void write(Node& node, const Vec2& scale) { node.setScale(scale.x, scale.y); }
    static Vec2 endValue(const Vec2& from, const Vec2& factor) { return {from.x * factor.x, from.y * factor.y}; }

    ActionInterval* reverse() const override { return make(getDuration(), {1.f / parameter_.x, 1.f / parameter_.y}); }

protected:
    friend class PropertyTween<ScaleBy, Vec2>;
    ScaleBy() = default;
};

}  // namespace engine
