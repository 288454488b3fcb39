/*
 * Samples a curve into a table of running distances, then uses the table to turn a fraction of the
 * length into a curve position. Build must come before PointAt, which searches the table for the
 * piece holding the distance and interpolates inside it.
 */
#include "engine/tween/catmull_rom_path.h"

#include <algorithm>

namespace engine {

void CatmullRomPath::Build(Vec3 start, std::span<const Vec3> waypoints, int resolution) {
    points_.clear();
    points_.push_back(start);
    points_.insert(points_.end(), waypoints.begin(), waypoints.end());
    resolution_ = std::clamp(resolution, 10, 256) * 4;
    table_.clear();
    length_ = 0;
    // Entry k is the distance at the end of piece k - 1; this first 0 gives piece 0 its start.
    table_.push_back(0);
    const size_t segments = points_.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        Vec3 prev = points_[i];
        for (int k = 1; k <= resolution_; ++k) {
            Vec3 p = SegmentPoint(i, static_cast<float>(k) / resolution_);
            length_ += Vec3::Distance(prev, p);
            table_.push_back(length_);
            prev = p;
        }
    }
}

Vec3 CatmullRomPath::SegmentPoint(size_t i, float s) const {
    const size_t n = points_.size();
    if (n == 0) return {};
    if (n == 1 || i + 1 >= n) return points_.back();
    const Vec3 p1 = points_[i], p2 = points_[i + 1];
    // Missing neighbours are mirrored: for points 0 and 10 they become -10 and 20, which makes the
    // curve a straight line.
    const Vec3 p0 = i > 0 ? points_[i - 1] : p1 * 2.f - p2;
    const Vec3 p3 = i + 2 < n ? points_[i + 2] : p2 * 2.f - p1;
    const float s2 = s * s, s3 = s2 * s;
    return (p1 * 2.f + (p2 - p0) * s + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * s2 +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * s3) *
           0.5f;
}

Vec3 CatmullRomPath::PointAt(float u) const {
    if (points_.empty()) return {};
    // Written as !(u > 0) so that NaN gives the start too.
    if (!(u > 0) || length_ <= 0) return u >= 1 ? points_.back() : points_.front();
    if (u >= 1) return points_.back();
    const float d = u * length_;
    // The piece whose end is the first at or beyond d.
    auto it = std::lower_bound(table_.begin() + 1, table_.end(), d);
    if (it == table_.end()) return points_.back();
    const size_t piece = static_cast<size_t>(it - table_.begin()) - 1;
    const float a = table_[piece], b = table_[piece + 1];
    // Points 0 and 10 with 40 pieces, u = 0.51: d = 5.1 lies in piece 20 (5 to 5.25), frac is 0.4,
    // and param is 20.4 / 40 = 0.51.
    const float frac = b > a ? (d - a) / (b - a) : 0.f;
    const float param = (static_cast<float>(piece) + frac) / resolution_;
    const size_t seg = std::min(static_cast<size_t>(param), points_.size() - 2);
    return SegmentPoint(seg, param - static_cast<float>(seg));
}

}  // namespace engine
