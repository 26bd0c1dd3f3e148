#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"

namespace engine {

// Runs an inner action `times` times in a row (any unsigned 32-bit count; 4294967295 repeats
// of a few seconds outlast any session). Its duration is times x the inner duration.
//
// Each cycle starts the inner action afresh and ends it with update(1) and stop(), so a cycle
// that a single step jumps over still runs to its end (three MoveBy cycles always add up to
// three displacements). An inner action of length 0 runs all its cycles at the first update.
// Time beyond 1 goes into the last cycle. The reverse repeats the inner reverse.
//
// Ownership: retains the inner action. create() with a null inner action logs and returns null.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, uint32_t times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    uint32_t getTimes() const { return times_; }

protected:
    Repeat() = default;

private:
    RefPtr<FiniteTimeAction> inner_;
    uint32_t times_ = 0;
    uint32_t cycle_ = 0;  // the cycle now running, or `times_` when all are over
    bool innerRunning_ = false;
};

}  // namespace engine
