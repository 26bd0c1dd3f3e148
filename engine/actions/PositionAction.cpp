/*
 * Adds other writers' position changes to a move's own path.
 */
#include "engine/actions/PositionAction.h"

#include "engine/scene/Node.h"

namespace engine {

void PositionAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = lastWritten_ = target->getPosition();
    drift_ = Vec2();
}

void PositionAction::update(float t) {
    if (!target_) return;
    // If this move last wrote x = 10 and the target is now at 13, drift_ grows by 3.
    drift_ += target_->getPosition() - lastWritten_;
    lastWritten_ = positionAt(t) + drift_;
    target_->setPosition(lastWritten_);
}

}  // namespace engine
