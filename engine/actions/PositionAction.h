#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// Base of the moves (MoveTo, MoveBy, JumpBy). Moves stack: at every update a move first takes
// in whatever changed the target's position since its own last write (another move running at
// the same time, a setPosition from the game) and then applies its own path on top. Two moves
// running together therefore add up, and a move running alone lands exactly on its end point.
class PositionAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    PositionAction() = default;

    // Where the move alone puts the target at time t, from the position it started at.
    virtual Vec2 positionAt(float t) const = 0;

    Vec2 start_;

private:
    Vec2 lastWritten_;
    Vec2 drift_;  // the sum of changes made by others since the start
};

}  // namespace engine
