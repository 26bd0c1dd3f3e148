/*
 * Works out the signed turn endValue adds per axis; a difference of exactly 180 stays clockwise.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

namespace engine {

float RotateTo::turn(float current, float target) {
    float diff = target - std::fmod(current, 360.f);
    if (diff > 180.f) {
        diff -= 360.f;
    } else if (diff < -180.f) {
        diff += 360.f;
    }
    return diff;
}

}  // namespace engine
