#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the target visible at once; the reverse is a Hide.
class Show : public ActionInstant {
public:
    static Show* create();

    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;

protected:
    Show() = default;
};

}  // namespace engine
