/*
 * Holds a world rectangle as its four edges and answers containment, overlap and size from them;
 * edges count as inside, so rectangles that only touch overlap.
 */
#pragma once
#include <algorithm>

#include "engine/core/math.h"

namespace engine {

// An axis-aligned area of the world (y up).
struct WorldRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    bool Overlaps(const WorldRect& o) const {
        return xMin <= o.xMax && o.xMin <= xMax && yMin <= o.yMax && o.yMin <= yMax;
    }
    Vec2 center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    Vec2 size() const { return {xMax - xMin, yMax - yMin}; }
    // Only grows, so a default rectangle keeps covering the origin.
    void Encapsulate(Vec2 p) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
};

}  // namespace engine
