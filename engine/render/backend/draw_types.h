#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Texture;

// A rectangle in logical screen pixels (origin top-left, y down).
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const ScreenRect&) const = default;
};

// Where things are drawn relative to each other: by sorting layer, then order within the
// layer, then submission order.
struct DrawSort {
    int16_t layer = 0;
    int32_t order = 0;
};

// One textured quad. `dst` is where the whole source lands on screen; rotation turns it
// about `center` (relative to dst's top-left) clockwise on screen, in degrees.
struct SpriteDraw {
    const Texture* texture = nullptr;
    // Part of the texture in texture pixels; a zero width or height means all of it.
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    ScreenRect dst;
    float angle = 0;
    Vec2 center;
    bool flipX = false;
    bool flipY = false;
    Color tint = Color::White();
    // Darkness multiplier of the global light: 1 draws as authored, 0 black (alpha kept).
    float light = 1.f;
    DrawSort sort;
};

// One corner of submitted geometry: a logical screen point, its colour (multiplies the
// texture, if any) and where it samples the texture, 0..1 across and down.
struct DrawVertex {
    Vec2 pos;
    Color color = Color::White();
    Vec2 uv;
};

// Texture-pixel borders that keep their size when a sprite is stretched (nine-slice).
struct SliceBorder {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr bool operator==(const SliceBorder&) const = default;
};

}  // namespace engine
