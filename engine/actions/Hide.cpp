/*
 * Hides the target on update, if there is one; the reverse is a new Show that does not take over
 * the tag.
 */
#include "engine/actions/Hide.h"

#include "engine/actions/Show.h"
#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() { return autoreleased(new Hide()); }

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Hide* Hide::clone() const {
    Hide* copy = create();
    copy->setTag(getTag());
    return copy;
}

ActionInstant* Hide::reverse() const { return Show::create(); }

}  // namespace engine
