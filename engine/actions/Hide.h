#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the target invisible at once; the reverse is a Show.
class Hide : public ActionInstant {
public:
    static Hide* create();

    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;

protected:
    Hide() = default;
};

}  // namespace engine
