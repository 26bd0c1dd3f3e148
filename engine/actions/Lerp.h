#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {

// Interpolation between a start and an end value at normalised time t, used by every tween.
// t == 1 yields the end value bit for bit (a + (b - a) * 1 may differ from b in float); other
// values of t, those outside [0, 1] included, extrapolate along the line. Byte-valued
// channels (opacity, colour) round to the nearest step and clamp to 0..255.

inline float lerpValue(float a, float b, float t) { return t == 1.f ? b : a + (b - a) * t; }

inline Vec2 lerpValue(const Vec2& a, const Vec2& b, float t) {
    return {lerpValue(a.x, b.x, t), lerpValue(a.y, b.y, t)};
}

inline uint8_t lerpValue(uint8_t a, uint8_t b, float t) {
    if (t == 1.f) return b;
    const float v = std::round(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t);
    return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f));
}

inline Color3B lerpValue(const Color3B& a, const Color3B& b, float t) {
    return {lerpValue(a.r, b.r, t), lerpValue(a.g, b.g, t), lerpValue(a.b, b.b, t)};
}

}  // namespace engine
