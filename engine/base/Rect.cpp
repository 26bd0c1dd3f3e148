/*
 * Implements the rectangle tests and the union, each dealing with empty rectangles before it
 * compares edges.
 */
#include "engine/base/Rect.h"

#include <algorithm>

namespace engine {

bool Rect::containsPoint(const Vec2& p) const {
    if (isEmpty()) return false;
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& o) const {
    if (isEmpty() || o.isEmpty()) return false;
    // Strict comparisons make touching edges meet: x ranges 0..2 and 2..3 intersect.
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() || o.getMaxY() < getMinY());
}

Rect Rect::unionWithRect(const Rect& o) const {
    if (isEmpty()) return o;
    if (o.isEmpty()) return *this;
    float minX = std::min(getMinX(), o.getMinX());
    float minY = std::min(getMinY(), o.getMinY());
    float maxX = std::max(getMaxX(), o.getMaxX());
    float maxY = std::max(getMaxY(), o.getMaxY());
    // Joining (0, 0, 2, 2) with (2, 0, 1, 1) gives (0, 0, 3, 2).
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
