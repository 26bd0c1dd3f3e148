#pragma once

#include <vector>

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

// Fresh copies (or reverses) of a composite's parts, in the order given, for its clone() and
// reverse(). The copies are autoreleased, ready to hand to the composite's create().
template <class Parts>
std::vector<FiniteTimeAction*> copiesOf(const Parts& parts, bool reversed) {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(parts.size());
    for (const auto& part : parts) copies.push_back(reversed ? part->reverse() : part->clone());
    return copies;
}

}  // namespace engine
