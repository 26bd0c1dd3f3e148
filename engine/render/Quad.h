#pragma once

#include "engine/base/Rect.h"
#include "engine/render/QuadVertex.h"

namespace engine {

// Four corners drawn as two triangles (bottomLeft, bottomRight, topLeft) and (topLeft,
// bottomRight, topRight). The names say where the corners are before any transform; the
// triangles cover any four points given in this order, mirrored or turned.
struct Quad {
    QuadVertex bottomLeft;
    QuadVertex bottomRight;
    QuadVertex topLeft;
    QuadVertex topRight;

    // An axis-aligned quad over `rect` (world units) showing the texture coordinates
    // [u0, u1] x [v0, v1], v0 at the top edge; all corners share one colour. Convenient for tests
    // and simple drawing; sprites fill the corners themselves.
    static Quad fromRect(const Rect& rect, Color4B color, float u0 = 0.f, float v0 = 0.f, float u1 = 1.f,
                         float v1 = 1.f) {
        Quad q;
        q.bottomLeft = {Vec2(rect.getMinX(), rect.getMinY()), color, Vec2(u0, v1)};
        q.bottomRight = {Vec2(rect.getMaxX(), rect.getMinY()), color, Vec2(u1, v1)};
        q.topLeft = {Vec2(rect.getMinX(), rect.getMaxY()), color, Vec2(u0, v0)};
        q.topRight = {Vec2(rect.getMaxX(), rect.getMaxY()), color, Vec2(u1, v0)};
        return q;
    }
};

}  // namespace engine
