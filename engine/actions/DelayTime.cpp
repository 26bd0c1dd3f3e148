/*
 * Builds waits that consist of a duration alone; clone() carries the tag over, while reverse()
 * passes on only the duration.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    DelayTime* action = new DelayTime();
    action->initWithDuration(duration);
    return autoreleased(action);
}

DelayTime* DelayTime::clone() const {
    DelayTime* copy = create(getDuration());
    copy->setTag(getTag());
    return copy;
}

DelayTime* DelayTime::reverse() const { return create(getDuration()); }

}  // namespace engine
