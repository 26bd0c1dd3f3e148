#pragma once

#include "engine/actions/PositionAction.h"

namespace engine {

// Moves the target by a displacement while it hops `jumps` times, each hop a parabola that
// rises `height` above the straight line; stacks with other moves (PositionAction). A jump
// with no displacement is a hop on the spot that lands exactly where it started. The reverse
// jumps back by the displacement with the same hops.
class JumpBy : public PositionAction {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, unsigned jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    JumpBy() = default;
    Vec2 positionAt(float t) const override;

private:
    Vec2 delta_;
    float height_ = 0.f;
    unsigned jumps_ = 1;
};

}  // namespace engine
