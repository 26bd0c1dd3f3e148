#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts at full speed and slows to a stop at its end: curve(t) = sin(t x pi / 2).
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action) { return build<EaseSineOut>(action, false); }

    EaseSineOut* clone() const override { return buildClone<EaseSineOut>(); }
    EaseSineOut* reverse() const override { return buildReverse<EaseSineOut>(); }

protected:
    friend class ActionEase;
    EaseSineOut() = default;
    float curve(float t) const override;
};

}  // namespace engine
