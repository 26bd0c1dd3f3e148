#include "engine/actions/ActionInterval.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Durations are written in decimals (0.1 s, 0.3 s) and frames are 1/60 s in float: accept the
// last frame when it falls short of the duration by rounding alone.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

bool ActionInterval::initWithDuration(float seconds) {
    duration_ = std::max(seconds, 0.f);
    elapsed_ = 0.0;
    stepped_ = false;
    return true;
}

bool ActionInterval::isDone() const { return stepped_ && elapsed_ >= static_cast<double>(duration_) - kTimeTolerance; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    stepped_ = false;
}

void ActionInterval::step(float dt) {
    stepped_ = true;
    elapsed_ += std::max(dt, 0.f);
    if (isDone()) {
        update(1.f);
        return;
    }
    const double t = elapsed_ / static_cast<double>(duration_);
    update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

ActionInterval* ActionInterval::clone() const {
    ENGINE_LOGE("Action", "clone: this interval action does not override clone(); it cannot be copied");
    return nullptr;
}

ActionInterval* ActionInterval::reverse() const {
    ENGINE_LOGE("Action", "reverse: this interval action does not override reverse(); it has no reverse");
    return nullptr;
}

}  // namespace engine
