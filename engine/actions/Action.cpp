/*
 * By default an action is done at once and does nothing; stop() clears target_ but keeps
 * originalTarget_.
 */
#include "engine/actions/Action.h"

namespace engine {

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
    originalTarget_ = target_ = target;
    ++generation_;
}

void Action::stop() {
    target_ = nullptr;
    ++generation_;
}

void Action::step(float) {}

void Action::update(float) {}

}  // namespace engine
