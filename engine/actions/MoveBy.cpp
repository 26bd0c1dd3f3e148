/*
 * Supplies a straight path relative to the start position; the base class adds what others changed
 * and writes the result.
 */
#include "engine/actions/MoveBy.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    MoveBy* action = new MoveBy();
    action->initWithDuration(duration);
    action->delta_ = delta;
    return autoreleased(action);
}

MoveBy* MoveBy::clone() const {
    MoveBy* copy = create(getDuration(), delta_);
    copy->setTag(getTag());
    return copy;
}

// Negating the displacement needs no start position, so an action that has not run can be
// reversed.
MoveBy* MoveBy::reverse() const { return create(getDuration(), -delta_); }

Vec2 MoveBy::positionAt(float t) const { return start_ + delta_ * t; }

}  // namespace engine
