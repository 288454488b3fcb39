#pragma once
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// A Catmull-Rom curve through a start point and waypoints (it passes through every one; the
// ends are continued by mirroring their neighbours). Positions are taken by fraction of the
// length, so equal steps of the fraction are equal distances along the curve, measured with
// 4 x `resolution` straight pieces per segment (at least 40). Build reuses its storage: no allocation once it
// has held a path of that size.
class CatmullRomPath {
public:
    void Build(Vec3 start, std::span<const Vec3> waypoints, int resolution = 10);
    // u = 0 is the start, 1 the last waypoint; out-of-range u is clamped.
    Vec3 PointAt(float u) const;
    float length() const { return length_; }
    const std::vector<Vec3>& points() const { return points_; }

    // The curve between points i and i + 1 at s = 0..1.
    Vec3 SegmentPoint(size_t i, float s) const;

private:
    std::vector<Vec3> points_;
    std::vector<float> table_;  // distance from the start at each piece's end
    int resolution_ = 10;
    float length_ = 0;
};

}  // namespace engine
