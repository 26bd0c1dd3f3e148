#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts fast, overshoots its end by about a tenth of the way and settles back onto it:
// curve(t) = u^2 ((s + 1) u + s) + 1 with u = t - 1 and s = 1.70158. Lands exactly at 1.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action) { return build<EaseBackOut>(action, false); }

    EaseBackOut* clone() const override { return buildClone<EaseBackOut>(); }
    EaseBackOut* reverse() const override { return buildReverse<EaseBackOut>(); }

protected:
    friend class ActionEase;
    EaseBackOut() = default;
    float curve(float t) const override;
};

}  // namespace engine
