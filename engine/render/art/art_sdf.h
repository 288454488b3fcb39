#pragma once
#include "engine/core/math.h"

// Signed distances to the art primitives: negative inside, positive outside, in the units of
// the point. Coverage (anti-aliasing) and outlines are both read off these.
namespace engine::art_sdf {

float RoundRect(Vec2 p, Vec2 center, Vec2 half, float radius);
float Circle(Vec2 p, Vec2 center, float r);
float Ellipse(Vec2 p, Vec2 center, Vec2 radii);
// Any simple polygon, convex or not, either winding.
float Polygon(Vec2 p, const Vec2* pts, int count);
float Segment(Vec2 p, Vec2 a, Vec2 b);  // unsigned distance to the segment
float Polyline(Vec2 p, const Vec2* pts, int count, float halfWidth);
// Stroke of half width `halfWidth` along the circle arc from `fromDeg` to `toDeg`
// (clockwise with y down); round ends.
float Arc(Vec2 p, Vec2 center, float r, float fromDeg, float toDeg, float halfWidth);

}  // namespace engine::art_sdf
