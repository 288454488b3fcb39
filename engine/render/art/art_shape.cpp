/*
 * Builds paints and shapes as plain values for art made in code, and reads colours back out of a
 * paint. A shape builder starts from the defaults, sets the kind and the fields its arguments
 * cover, and returns the shape by value, so the chained setters can adjust it before it goes into
 * a group. Gradient builders fill the first two of four stops; At interpolates between stops and
 * Average blends them into one colour.
 */
#include "engine/render/art/art_shape.h"

#include <utility>

namespace engine {

ArtPaint ArtPaint::Linear(Color a, Color b, Vec2 from, Vec2 to) {
    ArtPaint p;
    p.kind = Kind::Linear;
    p.from = from;
    p.to = to;
    p.stops[0] = {0.f, a};
    p.stops[1] = {1.f, b};
    p.stopCount = 2;
    // The plain colour is kept as well, because At and Average fall back on it when stopCount is
    // 0.
    p.color = a;
    return p;
}

ArtPaint ArtPaint::Radial(Color inner, Color outer, Vec2 center, float radius) {
    ArtPaint p;
    p.kind = Kind::Radial;
    p.center = center;
    p.radius = radius;
    p.stops[0] = {0.f, inner};
    p.stops[1] = {1.f, outer};
    p.stopCount = 2;
    p.color = inner;
    return p;
}

Color ArtPaint::At(float t) const {
    if (kind == Kind::Solid || stopCount == 0) return color;
    if (stopCount == 1 || t <= stops[0].t) return stops[0].color;
    // Stops must be in rising order of t, since the first one at or past t closes the segment
    // used.
    for (int i = 1; i < stopCount; ++i) {
        if (t <= stops[i].t) {
            float span = stops[i].t - stops[i - 1].t;
            // Stops at 0.2 and 0.6 with t = 0.3 give k = 0.25. A span of 1e-6 or less acts as a
            // hard edge and takes the later colour, which avoids dividing by almost nothing.
            float k = span > 1e-6f ? (t - stops[i - 1].t) / span : 1.f;
            return Color::Lerp(stops[i - 1].color, stops[i].color, k);
        }
    }
    return stops[stopCount - 1].color;
}

// The mean gives each stop the same weight and ignores its position, so black at 0 and white at
// 0.1 still average to mid grey.
Color ArtPaint::Average() const {
    if (kind == Kind::Solid || stopCount == 0) return color;
    Color sum{0, 0, 0, 0};
    for (int i = 0; i < stopCount; ++i) {
        sum.r += stops[i].color.r;
        sum.g += stops[i].color.g;
        sum.b += stops[i].color.b;
        sum.a += stops[i].color.a;
    }
    float k = 1.f / stopCount;
    return {sum.r * k, sum.g * k, sum.b * k, sum.a * k};
}

ArtShape ArtShape::Rect(Vec2 topLeft, float w, float h, Color fill, float cornerRadius) {
    ArtShape s;
    s.kind = ArtShapeKind::Rect;
    s.pos = topLeft;
    s.w = w;
    s.h = h;
    s.r = cornerRadius;
    s.fill = ArtPaint::Solid(fill);
    return s;
}

ArtShape ArtShape::Circle(Vec2 c, float r, Color fill) {
    ArtShape s;
    s.kind = ArtShapeKind::Circle;
    s.c = c;
    s.r = r;
    s.fill = ArtPaint::Solid(fill);
    return s;
}

ArtShape ArtShape::Ellipse(Vec2 c, float rx, float ry, Color fill) {
    ArtShape s;
    s.kind = ArtShapeKind::Ellipse;
    s.c = c;
    // These are radii, so an rx of 10 spans 20 units across, where a Rect with w = 10 spans 10.
    s.w = rx;
    s.h = ry;
    s.fill = ArtPaint::Solid(fill);
    return s;
}

ArtShape ArtShape::Polygon(std::vector<Vec2> pts, Color fill) {
    ArtShape s;
    s.kind = ArtShapeKind::Polygon;
    s.points = std::move(pts);
    s.fill = ArtPaint::Solid(fill);
    return s;
}

ArtShape ArtShape::Star(Vec2 c, float r, int points, float inner, Color fill) {
    ArtShape s;
    s.kind = ArtShapeKind::Star;
    s.c = c;
    s.r = r;
    s.n = points;
    // A fraction of r and not a length: r = 20 with inner = 0.45 means an inner radius of 9.
    s.inner = inner;
    s.fill = ArtPaint::Solid(fill);
    return s;
}

ArtShape ArtShape::Line(std::vector<Vec2> pts, float width, Color color) {
    ArtShape s;
    s.kind = ArtShapeKind::Line;
    s.points = std::move(pts);
    s.width = width;
    // A stroke has no colour field of its own and uses fill, so a later call to Fill replaces the
    // colour given here.
    s.fill = ArtPaint::Solid(color);
    return s;
}

ArtShape ArtShape::Arc(Vec2 c, float r, float fromDeg, float toDeg, float width, Color color) {
    ArtShape s;
    s.kind = ArtShapeKind::Arc;
    s.c = c;
    s.r = r;
    s.from = fromDeg;
    s.to = toDeg;
    s.width = width;
    s.fill = ArtPaint::Solid(color);
    return s;
}

ArtShape ArtShape::Ring(Vec2 c, float r, float width, Color color) {
    ArtShape s;
    s.kind = ArtShapeKind::Ring;
    s.c = c;
    s.r = r;
    s.width = width;
    s.fill = ArtPaint::Solid(color);
    return s;
}

ArtShape ArtShape::Capsule(Vec2 a, Vec2 b, float r, Color fill) {
    ArtShape s;
    s.kind = ArtShapeKind::Capsule;
    s.a = a;
    s.b = b;
    s.r = r;
    s.fill = ArtPaint::Solid(fill);
    return s;
}

ArtShape ArtShape::Group(Vec2 origin, std::vector<ArtShape> children, float rotateDeg, float scale) {
    ArtShape s;
    s.kind = ArtShapeKind::Group;
    s.c = origin;
    // The group holds its children by value, so copying a group copies the whole subtree under it.
    s.children = std::move(children);
    s.rotate = rotateDeg;
    s.scale = scale;
    return s;
}

// No fill is set here: white, pupil and ink keep their defaults, and count stays at 2. For a
// single eye, set count to 1 on the returned shape.
ArtShape ArtShape::Eyes(Vec2 c, float gap, float r, ArtEyeMood mood, Vec2 look) {
    ArtShape s;
    s.kind = ArtShapeKind::Eyes;
    s.c = c;
    s.gap = gap;
    s.r = r;
    s.mood = mood;
    s.look = look;
    return s;
}

// The count and seed stay at their defaults of 2 and 1 unless changed on the returned shape.
ArtShape ArtShape::Mark(ArtMarkKind kind, Vec2 c, float r, Color color) {
    ArtShape s;
    s.kind = ArtShapeKind::Mark;
    s.mark = kind;
    s.c = c;
    s.r = r;
    s.fill = ArtPaint::Solid(color);
    return s;
}

ArtShape ArtShape::Label(std::string text, Vec2 c, float size, Color color) {
    ArtShape s;
    s.kind = ArtShapeKind::Label;
    s.text = std::move(text);
    s.c = c;
    s.size = size;
    s.fill = ArtPaint::Solid(color);
    return s;
}

}  // namespace engine
