/*
 * Carries rectangles through affine maps, chains two maps into one and inverts a map, all in float
 * arithmetic.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Rect AffineTransform::applyToRect(const Rect& r) const {
    const Vec2 corners[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                             apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    // Corners can swap roles, as a rotation or a negative scale does, so the extremes are searched
    // for among all four.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::after(const AffineTransform& f) const {
    AffineTransform r;
    r.a = a * f.a + c * f.b;
    r.b = b * f.a + d * f.b;
    r.c = a * f.c + c * f.d;
    r.d = b * f.c + d * f.d;
    // The first map's offset goes through this map as a point: scaling by 2 after moving by 3
    // gives tx = 2 * 3 + 0 = 6.
    r.tx = a * f.tx + c * f.ty + tx;
    r.ty = b * f.tx + d * f.ty + ty;
    return r;
}

bool AffineTransform::isInvertible() const {
    float det = determinant();
    // Overflow and NaN count as singular too. A uniform scale of 0.001 passes (determinant 1e-6);
    // 1e-7 does not (1e-14).
    return std::isfinite(det) && std::fabs(det) > 1e-12f;
}

AffineTransform AffineTransform::inverse() const {
    if (!isInvertible()) {
        const float inf = std::numeric_limits<float>::infinity();
        return {0, 0, 0, 0, inf, inf};
    }
    float det = determinant();
    AffineTransform r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // Undoes the offset in the inverse's scale: for scale 2 and tx 6, (0 - 2 * 6) / 4 = -3, so x =
    // 6 maps back to 0.
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    return r;
}

}  // namespace engine
