#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Vec2.h"

namespace engine {

// Puts the target at a point at once. The reverse is a copy.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);

    void update(float t) override;
    Place* clone() const override;
    Place* reverse() const override;

protected:
    Place() = default;

private:
    Vec2 position_;
};

}  // namespace engine
