#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action of length 0 that does its work once, in update(). Run directly, its first step
// applies it and it is done; inside a sequence, spawn or repeat it is applied exactly once, at
// the moment the composite reaches it.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
};

}  // namespace engine
