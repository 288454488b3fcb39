/*
 * Measures how far a point lies from the edge of a primitive, by arithmetic alone and with no
 * stored state. Filled shapes find the distance to their boundary and settle its sign, while wide
 * strokes measure to a centre line and subtract the half width, which rounds their ends.
 */
#include "engine/render/art/art_sdf.h"

#include <algorithm>
#include <cmath>

namespace engine::art_sdf {

float RoundRect(Vec2 p, Vec2 center, Vec2 half, float radius) {
    radius = std::clamp(radius, 0.f, std::min(half.x, half.y));
    float qx = std::fabs(p.x - center.x) - half.x + radius;
    float qy = std::fabs(p.y - center.y) - half.y + radius;
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    // The root counts outside the inset box, the min inside it. With half (10, 4), radius 2 and a
    // point 12 right of the centre, q is (4, -2), giving 4 + 0 - 2 = 2.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

float Circle(Vec2 p, Vec2 center, float r) {
    return (p - center).Length() - r;
}

float Ellipse(Vec2 p, Vec2 center, Vec2 radii) {
    float rx = std::max(radii.x, 1e-4f), ry = std::max(radii.y, 1e-4f);
    float px = p.x - center.x, py = p.y - center.y;
    // Gradient-scaled implicit distance: exact on the axes, close elsewhere, cheap.
    float k0 = std::sqrt((px / rx) * (px / rx) + (py / ry) * (py / ry));
    float k1 = std::sqrt((px / (rx * rx)) * (px / (rx * rx)) + (py / (ry * ry)) * (py / (ry * ry)));
    // At the centre k1 vanishes, so the division is skipped and the nearest edge is the shorter
    // radius away.
    if (k1 < 1e-8f) return -std::min(rx, ry);
    return k0 * (k0 - 1.f) / k1;
}

float Polygon(Vec2 p, const Vec2* v, int n) {
    if (n < 3) return 1e9f;
    Vec2 d0 = p - v[0];
    float d = Vec2::Dot(d0, d0);
    float s = 1.f;
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        Vec2 e = v[j] - v[i];
        Vec2 w = p - v[i];
        float ee = Vec2::Dot(e, e);
        // A repeated point makes a zero-length edge, which is measured as a single point instead
        // of dividing by zero.
        float t = ee > 1e-12f ? std::clamp(Vec2::Dot(w, e) / ee, 0.f, 1.f) : 0.f;
        Vec2 b = w - e * t;
        d = std::min(d, Vec2::Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // An edge that crosses the horizontal ray from p flips the sign, so an odd number of
        // crossings means inside. The half-open test on y keeps a shared vertex from counting
        // twice.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Segment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float bb = Vec2::Dot(ba, ba);
    float t = bb > 1e-12f ? std::clamp(Vec2::Dot(pa, ba) / bb, 0.f, 1.f) : 0.f;
    return (pa - ba * t).Length();
}

float Polyline(Vec2 p, const Vec2* pts, int count, float halfWidth) {
    if (count <= 0) return 1e9f;
    if (count == 1) return (p - pts[0]).Length() - halfWidth;
    float d = 1e9f;
    for (int i = 0; i + 1 < count; ++i)
        d = std::min(d, Segment(p, pts[i], pts[i + 1]));
    return d - halfWidth;
}

float Arc(Vec2 p, Vec2 center, float r, float fromDeg, float toDeg, float halfWidth) {
    Vec2 q = p - center;
    float span = toDeg - fromDeg;
    if (std::fabs(span) >= 360.f) return std::fabs(q.Length() - r) - halfWidth;
    if (span < 0) {
        std::swap(fromDeg, toDeg);
        span = -span;
    }
    float ang = std::atan2(q.y, q.x) * Mathf::Rad2Deg;
    // Adding 720 keeps the remainder non-negative for starts up to 540. From 350 with a span of
    // 40, an angle of 10 gives 380, so rel is 20 and lies on the arc.
    float rel = std::fmod(ang - fromDeg + 720.f, 360.f);
    if (rel <= span) return std::fabs(q.Length() - r) - halfWidth;
    float a0 = fromDeg * Mathf::Deg2Rad, a1 = toDeg * Mathf::Deg2Rad;
    Vec2 e0 = center + Vec2{std::cos(a0), std::sin(a0)} * r;
    Vec2 e1 = center + Vec2{std::cos(a1), std::sin(a1)} * r;
    return std::min((p - e0).Length(), (p - e1).Length()) - halfWidth;
}

}  // namespace engine::art_sdf
