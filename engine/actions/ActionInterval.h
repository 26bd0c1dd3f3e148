#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that spreads its effect over its duration, in normalised time.
//
// Time: every step, the first included, adds its dt to the elapsed time and applies
// update(elapsed / duration) clamped to [0, 1]. An action counts as done once the elapsed time
// reaches the duration (within a microsecond, so that durations given in decimals end on the
// frame one expects at 60 frames a second); that step applies update(1) exactly, so every
// action lands on its end value. A duration of 0 is done at its first step, which applies
// update(1).
//
// Subclassing: a custom interval action calls initWithDuration (or keeps length 0) and
// overrides what it needs of startWithTarget, update, stop, clone and reverse. The clone and
// reverse given here log that the subclass does not provide them and return null.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float seconds);

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;

    // Seconds since the start (in double, so that hour-long repeats keep their frame timing).
    double getElapsed() const { return elapsed_; }

protected:
    ActionInterval() = default;

private:
    double elapsed_ = 0.0;
    bool stepped_ = false;
};

}  // namespace engine
