/*
 * Sets the target visible on update and ignores the time passed; clone keeps the tag, reverse
 * returns a new Hide without it.
 */
#include "engine/actions/Show.h"

#include "engine/actions/Hide.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return autoreleased(new Show()); }

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Show* Show::clone() const {
    Show* copy = create();
    copy->setTag(getTag());
    return copy;
}

ActionInstant* Show::reverse() const { return Hide::create(); }

}  // namespace engine
