/*
 * Sets the target's position in a single update, ignoring the time passed in; with no target it
 * does nothing, and copies keep the same point.
 */
#include "engine/actions/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    Place* action = new Place();
    action->position_ = position;
    return autoreleased(action);
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

Place* Place::clone() const {
    Place* copy = create(position_);
    copy->setTag(getTag());
    return copy;
}

Place* Place::reverse() const { return create(position_); }

}  // namespace engine
