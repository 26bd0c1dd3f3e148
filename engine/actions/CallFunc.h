#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function once, when run or when its sequence reaches it. The function may do
// anything to the tree and to actions, the target's own included (remove the target from its
// parent, stop all of its actions, run new ones): the action and its target stay alive until
// the call returns. The reverse is a copy. A copy shares nothing but a copy of the function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

protected:
    CallFunc() = default;

private:
    std::function<void()> function_;
};

}  // namespace engine
