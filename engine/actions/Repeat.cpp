/*
 * Maps one normalised time onto a row of inner cycles, closing those the clock has passed and
 * updating the current one. innerRunning_ records whether the inner action is owed a stop(). Calls
 * into the inner action may re-enter this one, so after them the methods compare generation() with
 * the value taken on entry and return at once if it changed.
 */
#include "engine/actions/Repeat.h"

#include "engine/base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, uint32_t times) {
    if (!action) {
        ENGINE_LOGE("Action", "Repeat: the action to repeat is null (a failed create?)");
        return nullptr;
    }
    Repeat* repeat = new Repeat();
    repeat->inner_ = action;
    repeat->times_ = times;
    repeat->initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
    return autoreleased(repeat);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const unsigned run = generation();
    cycle_ = 0;
    innerRunning_ = false;
    // With no cycles the inner action is not started, and innerRunning_ stays false, so update()
    // does nothing.
    if (times_ == 0) return;
    inner_->startWithTarget(target);
    if (generation() != run) return;
    innerRunning_ = true;
}

void Repeat::update(float t) {
    if (!innerRunning_) return;
    const unsigned run = generation();
    const double length = inner_->getDuration();
    const double now = static_cast<double>(t) * times_;  // in cycles
    // Close every cycle that the clock has passed (all of them at once for a 0-length action).
    while (cycle_ + 1 < times_ && (length <= 0.0 || t >= 1.f || now >= cycle_ + 1.0)) {
        // With 3 cycles and t = 0.7, now is 2.1: cycles 0 and 1 are ended here, and cycle 2 then
        // gets about 0.1.
        inner_->update(1.f);
        if (generation() != run) return;
        // Cleared before the call, so a stop() of this action from inside it does not stop the
        // inner action twice.
        innerRunning_ = false;
        inner_->stop();
        if (generation() != run) return;
        ++cycle_;
        inner_->startWithTarget(target_);
        if (generation() != run) return;
        innerRunning_ = true;
    }
    // The loop leaves the last cycle open; a 0-length one is ended here, and later updates return
    // early.
    if (length <= 0.0) {
        inner_->update(1.f);
        if (generation() != run) return;
        innerRunning_ = false;
        inner_->stop();
        cycle_ = times_;
        return;
    }
    inner_->update(t == 1.f ? 1.f : static_cast<float>(now - cycle_));
}

void Repeat::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

Repeat* Repeat::clone() const {
    Repeat* copy = create(inner_->clone(), times_);
    if (copy) copy->setTag(getTag());
    return copy;
}

Repeat* Repeat::reverse() const { return create(inner_->reverse(), times_); }

}  // namespace engine
