/*
 * Hands the current target to a stored function on update; the actions made by clone() and
 * reverse() hold their own copy of that function.
 */
#include "engine/actions/CallFuncN.h"

#include "engine/scene/Node.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    CallFuncN* action = new CallFuncN();
    action->function_ = std::move(function);
    return autoreleased(action);
}

void CallFuncN::update(float) {
    // Without a function or a target the action does nothing.
    if (!function_ || !target_) return;
    RefPtr<CallFuncN> self(this);  // the function may drop the last other reference to us
    function_(target_);
}

CallFuncN* CallFuncN::clone() const {
    CallFuncN* copy = create(function_);
    copy->setTag(getTag());
    return copy;
}

CallFuncN* CallFuncN::reverse() const { return create(function_); }

}  // namespace engine
