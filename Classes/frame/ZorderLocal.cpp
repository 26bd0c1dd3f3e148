/*
 * Sets the target's local depth when the action starts, so a sequence can restack a node midway.
 */
#include "frame/ZorderLocal.h"

#include <new>

#include "engine/scene/Node.h"

ZorderLocal* ZorderLocal::create(const unsigned& value) {
    auto* action = new (std::nothrow) ZorderLocal();
    if (!action) return nullptr;
    if (!action->init(value)) {
        action->release();
        return nullptr;
    }
    return engine::autoreleased(action);
}

bool ZorderLocal::init(const unsigned& value) {
    value_ = value;
    return true;
}

void ZorderLocal::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    // The cast brings back a negative depth given as unsigned: -1 is stored as 4294967295 and
    // becomes -1 again.
    if (target) target->setLocalZOrder(static_cast<int>(value_));
}

ZorderLocal* ZorderLocal::clone() const {
    ZorderLocal* copy = create(value_);
    if (copy) copy->setTag(getTag());
    return copy;
}

ZorderLocal* ZorderLocal::reverse() const { return create(value_); }
