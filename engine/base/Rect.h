#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

// An axis-aligned rectangle. Containment and intersection include edges; a rectangle with zero
// (or negative) width or height contains no point and meets nothing, so a node scaled to 0 is
// never hit.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    bool isEmpty() const { return !(size.width > 0.f) || !(size.height > 0.f); }
    bool containsPoint(const Vec2& p) const;
    bool intersectsRect(const Rect& other) const;
    // The smallest rectangle holding both (an empty operand is ignored).
    Rect unionWithRect(const Rect& other) const;

    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

}  // namespace engine
