#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"

namespace engine {

// Runs an interval action again and again, never done; only removal ends it. It is not a
// finite action, so it cannot stand inside a sequence, spawn or repeat.
//
// When a cycle ends inside a step, the time left over goes into the next cycle, so the rhythm
// does not drift with the frame rate; a step that spans several cycles runs each to its end.
// An inner action of length 0 runs once per step. The reverse repeats the inner reverse.
//
// Ownership: retains the inner action. create() with a null inner action logs and returns null.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);

    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    RepeatForever() = default;

private:
    RefPtr<ActionInterval> inner_;
    bool innerRunning_ = false;
};

}  // namespace engine
