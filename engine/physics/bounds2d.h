/*
 * Stores a box as centre and half size, and works out corners and overlap from those two on
 * demand.
 */
#pragma once
#include <algorithm>

#include "engine/core/math.h"

namespace engine {

// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 center{};
    Vec2 extents{};  // half the size

    Vec2 min() const { return center - extents; }
    Vec2 max() const { return center + extents; }
    Vec2 size() const { return extents * 2.f; }
    bool Contains(Vec2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
    // Touching edges count as overlap: centres 3 apart with half widths 1 and 2 still meet.
    bool Intersects(const Bounds2D& o) const {
        return std::fabs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::fabs(center.y - o.center.y) <= extents.y + o.extents.y;
    }
};

}  // namespace engine
