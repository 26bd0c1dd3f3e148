/*
 * Computes the sine in double, then narrows it; t = 0.5 gives about 0.707.
 */
#include "engine/actions/EaseSineOut.h"

#include <cmath>

namespace engine {

float EaseSineOut::curve(float t) const {
    return static_cast<float>(std::sin(static_cast<double>(t) * 1.57079632679489661923));
}

}  // namespace engine
