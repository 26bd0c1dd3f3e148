/*
 * Builds, combines and applies column-major matrices, where the element at row r and column c is
 * m[c * 4 + r].
 */
#include "engine/render/Mat4.h"

namespace engine {

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 r;
    // Left 0 and right 800 give a scale of 0.0025 and an m[12] of -1, so x = 800 lands on 1.
    // Opposite bounds must differ, as their difference is the divisor.
    r.m[0] = 2.f / (right - left);
    r.m[5] = 2.f / (top - bottom);
    r.m[10] = -2.f / (farZ - nearZ);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.f;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    return r;
}

Vec2 Mat4::transformPoint(const Vec2& p) const {
    float x = m[0] * p.x + m[4] * p.y + m[12];
    float y = m[1] * p.x + m[5] * p.y + m[13];
    float w = m[3] * p.x + m[7] * p.y + m[15];
    // With w = 0 there is no quotient, so x and y come back undivided.
    if (w != 0.f && w != 1.f) return {x / w, y / w};
    return {x, y};
}

bool Mat4::operator==(const Mat4& o) const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != o.m[i]) return false;
    return true;
}

}  // namespace engine
