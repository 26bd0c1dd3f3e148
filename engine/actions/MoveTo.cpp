/*
 * Supplies a straight path from the position recorded at the start to a fixed point.
 */
#include "engine/actions/MoveTo.h"

#include "engine/actions/Lerp.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    MoveTo* action = new MoveTo();
    action->initWithDuration(duration);
    action->end_ = position;
    return autoreleased(action);
}

MoveTo* MoveTo::clone() const {
    MoveTo* copy = create(getDuration(), end_);
    copy->setTag(getTag());
    return copy;
}

// The start point is known only once the action runs, so the same end point is kept.
MoveTo* MoveTo::reverse() const { return create(getDuration(), end_); }

Vec2 MoveTo::positionAt(float t) const { return lerpValue(start_, end_, t); }

}  // namespace engine
