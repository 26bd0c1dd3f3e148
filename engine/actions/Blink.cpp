/*
 * Toggles the target's visibility by the phase of the normalised time, and writes back the
 * visibility saved at the start both on reaching t = 1 and on stop().
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, unsigned times) {
    Blink* action = new Blink();
    action->initWithDuration(duration);
    action->times_ = times;
    return autoreleased(action);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_ || times_ == 0) return;
    if (t >= 1.f) {
        target_->setVisible(originalVisible_);
        return;
    }
    // With times_ = 2, t = 0.3 gives phase 0.6, so the target shows; t = 0.6 gives 1.2, whose
    // fraction 0.2 hides it.
    const double phase = static_cast<double>(t) * times_;
    target_->setVisible(phase - std::floor(phase) >= 0.5);
}

void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

Blink* Blink::clone() const {
    Blink* copy = create(getDuration(), times_);
    copy->setTag(getTag());
    return copy;
}

Blink* Blink::reverse() const { return create(getDuration(), times_); }

}  // namespace engine
