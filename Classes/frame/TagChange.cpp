/*
 * Sets the target's tag to a stored number when the action starts, so a sequence can retag a node
 * between two steps.
 */
#include "frame/TagChange.h"

#include <new>

#include "engine/scene/Node.h"

TagChange* TagChange::create(const unsigned& value) {
    auto* action = new (std::nothrow) TagChange();
    if (!action) return nullptr;
    if (!action->init(value)) {
        action->release();
        return nullptr;
    }
    return engine::autoreleased(action);
}

bool TagChange::init(const unsigned& value) {
    value_ = value;
    return true;
}

void TagChange::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    if (target) target->setTag(static_cast<int>(value_));
}

TagChange* TagChange::clone() const {
    TagChange* copy = create(value_);
    // create passes on only the value, so the action's own tag is copied here; reverse leaves it
    // out.
    if (copy) copy->setTag(getTag());
    return copy;
}

TagChange* TagChange::reverse() const { return create(value_); }
