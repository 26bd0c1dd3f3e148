#pragma once

#include "engine/base/Vec2.h"

namespace engine {

// A 4 x 4 matrix in GL's order: column by column (m[12], m[13], m[14] are the translation).
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    // Maps x in [left, right], y in [bottom, top], z in [-near, -far] onto GL's clip cube.
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ = -1.f, float farZ = 1.f);

    // this * other: `other` applies first.
    Mat4 operator*(const Mat4& other) const;
    // The image of the point (x, y, 0, 1) after the perspective divide (x and y only).
    Vec2 transformPoint(const Vec2& p) const;
    bool operator==(const Mat4& other) const;
    bool operator!=(const Mat4& other) const { return !(*this == other); }
};

}  // namespace engine
