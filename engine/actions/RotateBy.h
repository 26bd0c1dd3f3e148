#pragma once

#include "engine/actions/PropertyTween.h"

namespace engine {

// Turns the target by an angle (both rotation skews), or its X and Y rotation skews by two
// angles, in degrees clockwise; the reverse turns back.
class RotateBy : public PropertyTween<RotateBy, Vec2> {
public:
    static RotateBy* create(float duration, float angle) { return make(duration, {angle, angle}); }
    static RotateBy* create(float duration, float angleX, float angleY) { return make(duration, {angleX, angleY}); }

    static Vec2 read(const Node& node) { return {node.getRotationSkewX(), node.getRotationSkewY()}; }
    static void write(Node& node, const Vec2& angles) {
        node.setRotationSkewX(angles.x);
        node.setRotationSkewY(angles.y);
    }
    static Vec2 endValue(const Vec2& from, const Vec2& by) { return from + by; }

    ActionInterval* reverse() const override { return make(getDuration(), -parameter_); }

protected:
    friend class PropertyTween<RotateBy, Vec2>;
    RotateBy() = default;
};

}  // namespace engine
