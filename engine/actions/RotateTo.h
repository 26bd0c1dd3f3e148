#pragma once

#include "engine/actions/PropertyTween.h"

namespace engine {

// Turns the target to an angle (both rotation skews), or its X and Y rotation skews to two
// angles, in degrees clockwise.
//
// The turn, per axis, is the target angle less the current angle taken modulo 360 with its
// sign kept (fmod), less 360 once when that is above 180 and plus 360 once when it is below
// -180; the action ends at current + turn, not at the target itself. So RotateTo 720 from 0
// is one clockwise turn that ends at 360, RotateTo 340 from 0 a tilt of 20 degrees
// anticlockwise that ends at -20, and RotateTo 10 from 350 turns 20 degrees and ends at 370.
class RotateTo : public PropertyTween<RotateTo, Vec2> {
public:
    static RotateTo* create(float duration, float angle) { return make(duration, {angle, angle}); }
    static RotateTo* create(float duration, float angleX, float angleY) { return make(duration, {angleX, angleY}); }

    static Vec2 read(const Node& node) { return {node.getRotationSkewX(), node.getRotationSkewY()}; }
    static void write(Node& node, const Vec2& angles) {
        node.setRotationSkewX(angles.x);
        node.setRotationSkewY(angles.y);
    }
    static Vec2 endValue(const Vec2& from, const Vec2& target) {
        return {from.x + turn(from.x, target.x), from.y + turn(from.y, target.y)};
    }

    // The signed turn from `current` towards `target` by the rule above.
    static float turn(float current, float target);

protected:
    friend class PropertyTween<RotateTo, Vec2>;
    RotateTo() = default;
};

}  // namespace engine
