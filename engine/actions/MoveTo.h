#pragma once

#include "engine/actions/PositionAction.h"

namespace engine {

// Moves the target to a point along a straight line from where it is when the action starts;
// stacks with other moves (PositionAction), so a MoveTo running beside a MoveBy ends off its
// point by the MoveBy's displacement. The reverse is a copy.
class MoveTo : public PositionAction {
public:
    static MoveTo* create(float duration, const Vec2& position);

    MoveTo* clone() const override;
    MoveTo* reverse() const override;

    const Vec2& getEndPosition() const { return end_; }

protected:
    MoveTo() = default;
    Vec2 positionAt(float t) const override;

private:
    Vec2 end_;
};

}  // namespace engine
