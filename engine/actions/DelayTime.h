#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Does nothing for its duration: a pause in a sequence, or the game's "busy" marker (a node
// running a delay counts as running an action). The reverse is a copy.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    void update(float t) override {}
    DelayTime* clone() const override;
    DelayTime* reverse() const override;

protected:
    DelayTime() = default;
};

}  // namespace engine
