/*
 * Passes start, update and stop on to an inner action, bending the time on the way; the ease alone
 * is stepped.
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action, bool mirrored) {
    if (!action) {
        ENGINE_LOGE("Action", "ease: the action to ease is null (a failed create?)");
        return false;
    }
    inner_ = action;
    mirrored_ = mirrored;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const unsigned run = generation();
    innerRunning_ = false;
    inner_->startWithTarget(target);
    // The inner start stopped or restarted this ease: leave innerRunning_ as that call set it.
    if (generation() != run) return;
    innerRunning_ = true;
}

void ActionEase::update(float t) {
    if (!innerRunning_) return;
    float eased = t;
    // Mirrored example: for a curve t * t, t = 0.25 gives 1 - 0.5625 = 0.4375.
    if (t != 0.f && t != 1.f) eased = mirrored_ ? 1.f - curve(1.f - t) : curve(t);
    inner_->update(eased);
}

void ActionEase::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

}  // namespace engine
