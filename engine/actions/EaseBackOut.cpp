/*
 * Evaluates the overshoot cubic; at t = 1, u is 0, which leaves exactly 1.
 */
#include "engine/actions/EaseBackOut.h"

namespace engine {

float EaseBackOut::curve(float t) const {
    constexpr float s = 1.70158f;
    const float u = t - 1.f;
    return u * u * ((s + 1.f) * u + s) + 1.f;
}

}  // namespace engine
