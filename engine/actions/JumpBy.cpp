/*
 * Computes a hopping path as a straight line plus a parabolic lift, which the base class turns
 * into position writes.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, unsigned jumps) {
    JumpBy* action = new JumpBy();
    action->initWithDuration(duration);
    action->delta_ = delta;
    action->height_ = height;
    action->jumps_ = jumps;
    return autoreleased(action);
}

JumpBy* JumpBy::clone() const {
    JumpBy* copy = create(getDuration(), delta_, height_, jumps_);
    copy->setTag(getTag());
    return copy;
}

JumpBy* JumpBy::reverse() const { return create(getDuration(), -delta_, height_, jumps_); }

Vec2 JumpBy::positionAt(float t) const {
    if (t == 1.f) return start_ + delta_;
    // Height of the current hop: 0 at its ends, `height` at its middle.
    const double phase = static_cast<double>(t) * jumps_;
    // With 2 jumps of height 40, t = 0.25 gives phase 0.5 and f = 0.5, so lift is 4 x 40 x 0.25 =
    // 40, the top of the first hop.
    const double f = phase - std::floor(phase);
    const float lift = static_cast<float>(4.0 * height_ * f * (1.0 - f));
    return start_ + delta_ * t + Vec2(0.f, lift);
}

}  // namespace engine
