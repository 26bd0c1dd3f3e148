#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {

// A 2-D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box holding the image of the rectangle's four corners.
    Rect applyToRect(const Rect& r) const;
    // this applied after `first`: result(p) == this->apply(first.apply(p)).
    AffineTransform after(const AffineTransform& first) const;
    float determinant() const { return a * d - b * c; }
    bool isInvertible() const;
    // The inverse map. A singular transform has none: the result then sends every point to a
    // point at infinity that no finite rectangle contains (no division by zero, no assert).
    AffineTransform inverse() const;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
};

}  // namespace engine
