/*
 * Rectangle arithmetic for layout, clipping and hit tests, kept as a corner and a size.
 */
#pragma once
#include <algorithm>

#include "engine/core/math.h"

namespace engine {

// An axis-aligned rectangle with y up: (x, y) is the bottom-left corner.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so neighbours share their common edge.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    constexpr bool operator==(const UiRect&) const = default;

    static constexpr UiRect MinMax(Vec2 mn, Vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
    static UiRect Intersect(const UiRect& a, const UiRect& b) {
        Vec2 mn{std::max(a.x, b.x), std::max(a.y, b.y)};
        Vec2 mx{std::min(a.max().x, b.max().x), std::min(a.max().y, b.max().y)};
        // Apart rectangles give zero size, not a negative one: 0 to 10 against 20 to 30 starts at
        // 20 with width 0.
        return MinMax(mn, {std::max(mn.x, mx.x), std::max(mn.y, mx.y)});
    }
};

}  // namespace engine
