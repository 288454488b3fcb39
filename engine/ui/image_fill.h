#pragma once
#include <cstdint>

namespace engine {

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

// A shown part of a filled image, in fractions of its rectangle (u right, v up).
struct FillSpan {
    float u0, v0, u1, v1;
};

// The part of an image filled to `amount` (0..1) from `origin` (horizontal: 0 left, 1 right;
// vertical: 0 bottom, 1 top). 1 when something shows, 0 when nothing does; radial sweeps are
// drawn whole by the painter and give 0 here.
int ComputeFill(FillMethod method, float amount, int origin, bool clockwise, FillSpan* out);

}  // namespace engine
