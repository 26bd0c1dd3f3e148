#pragma once

#include "engine/actions/PositionAction.h"

namespace engine {

// Moves the target by a displacement along a straight line; stacks with other moves
// (PositionAction). The reverse moves back by the same displacement.
class MoveBy : public PositionAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;

    const Vec2& getDelta() const { return delta_; }

protected:
    MoveBy() = default;
    Vec2 positionAt(float t) const override;

private:
    Vec2 delta_;
};

}  // namespace engine
