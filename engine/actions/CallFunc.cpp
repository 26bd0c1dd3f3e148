#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    CallFunc* action = new CallFunc();
    action->function_ = std::move(function);
    return autoreleased(action);
}

void CallFunc::update(float) {
    if (!function_) return;
    RefPtr<CallFunc> self(this);  // the function may drop the last other reference to us
    function_();
}

CallFunc* CallFunc::clone() const {
    CallFunc* copy = create(function_);
    copy->setTag(getTag());
    return copy;
}

CallFunc* CallFunc::reverse() const { return create(function_); }

}  // namespace engine
