/*
 * Steps an inner interval action with real time and restarts it whenever it is done, so it has no
 * end of its own to compute. As in Repeat, innerRunning_ guards against a second inner stop(), and
 * a generation() that changed during an inner call makes the method return without touching state
 * further.
 */
#include "engine/actions/RepeatForever.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        ENGINE_LOGE("Action", "RepeatForever: the action to repeat is null (a failed create?)");
        return nullptr;
    }
    RepeatForever* repeat = new RepeatForever();
    repeat->inner_ = action;
    return autoreleased(repeat);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    const unsigned run = generation();
    innerRunning_ = false;
    inner_->startWithTarget(target);
    if (generation() != run) return;
    innerRunning_ = true;
}

void RepeatForever::step(float dt) {
    if (!innerRunning_) return;
    const unsigned run = generation();
    inner_->step(dt);
    if (generation() != run) return;
    while (inner_->isDone()) {
        // Time past the end goes into the next cycle, which keeps the rhythm steady: a 2 s cycle
        // that has elapsed 2.3 s passes on 0.3 s. It is read before the inner action is stopped
        // and restarted.
        const double left = std::max(0.0, inner_->getElapsed() - inner_->getDuration());
        innerRunning_ = false;
        inner_->stop();
        if (generation() != run) return;
        inner_->startWithTarget(target_);
        if (generation() != run) return;
        innerRunning_ = true;
        // A fresh cycle is not done until stepped; a 0-length one waits for the next step.
        if (left <= 0.0 || inner_->getDuration() <= 0.f) return;
        // A long leftover may finish this cycle too, in which case the loop goes round again.
        inner_->step(static_cast<float>(left));
        if (generation() != run) return;
    }
}

void RepeatForever::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    Action::stop();
}

RepeatForever* RepeatForever::clone() const {
    RepeatForever* copy = create(inner_->clone());
    if (copy) copy->setTag(getTag());
    return copy;
}

// Each cycle runs the inner reverse; the order of cycles needs no change, as they are alike.
RepeatForever* RepeatForever::reverse() const { return create(inner_->reverse()); }

}  // namespace engine
