#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a known length in seconds: the parts of sequences, spawns and repeats.
// Instant actions have length 0.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    FiniteTimeAction() = default;

    float duration_ = 0.f;
};

}  // namespace engine
