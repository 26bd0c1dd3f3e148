#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

class Node;

// Calls a function with the target node once, when run or when its sequence reaches it. The
// same safety as CallFunc: the function may remove the target or stop its actions, and both
// stay alive until it returns. The reverse is a copy.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);

    void update(float t) override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

protected:
    CallFuncN() = default;

private:
    std::function<void(Node*)> function_;
};

}  // namespace engine
