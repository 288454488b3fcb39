#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Coordinates of art are design units of the sprite: origin top-left, y down, the sprite
// spans (0, 0) to (width, height). Angles are degrees, clockwise on screen (0 points +x).

enum class ArtShapeKind : uint8_t {
    Rect,     // pos (top-left), w, h; r rounds the corners
    Circle,   // c, r
    Ellipse,  // c, w and h are the two radii
    Polygon,  // points
    Star,     // c, r (outer), inner (0..1 of r), n points
    Line,     // points (a polyline with round joins), width
    Arc,      // c, r, from..to degrees, width
    Ring,     // c, r, width
    Capsule,  // a, b, r
    Group,    // children under a transform: at (c), rotate, scale, flipX
    Eyes,     // a pair (or one) of cartoon eyes: c, gap, r, look, mood
    Mark,     // decoration helpers: blush, stripes, spots, bolt, crack, ...
    Label,    // a short text: text, c (centre), size
};

struct ArtGradientStop {
    float t = 0;
    Color color;
};

// How the inside of a shape is painted. Gradient geometry is in fractions of the shape's
// own box (0,0 top-left, 1,1 bottom-right) so a shape can move without retouching it.
struct ArtPaint {
    enum class Kind : uint8_t { None, Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color color{1, 1, 1, 1};
    Vec2 from{0.5f, 0.f};     // linear start
    Vec2 to{0.5f, 1.f};       // linear end
    Vec2 center{0.5f, 0.5f};  // radial centre
    float radius = 0.5f;      // radial radius
    std::array<ArtGradientStop, 4> stops{};
    int stopCount = 0;

    static ArtPaint None() {
        ArtPaint p;
        p.kind = Kind::None;
        return p;
    }
    static ArtPaint Solid(Color c) {
        ArtPaint p;
        p.color = c;
        return p;
    }
    static ArtPaint Linear(Color a, Color b, Vec2 from = {0.5f, 0.f}, Vec2 to = {0.5f, 1.f});
    static ArtPaint Radial(Color inner, Color outer, Vec2 center = {0.5f, 0.5f}, float radius = 0.5f);
    // The colour at gradient position t in 0..1 (solid paint ignores t).
    Color At(float t) const;
    // A representative colour (used to derive an automatic outline).
    Color Average() const;
};

struct ArtShadow {
    bool enabled = false;
    Vec2 offset{2.f, 3.f};
    float blur = 3.f;
    Color color{0.05f, 0.03f, 0.1f, 0.35f};
};

enum class ArtBlend : uint8_t { Normal, Add, Erase };

enum class ArtOutline : uint8_t { Auto, None, Custom };

enum class ArtEyeMood : uint8_t { Normal, Happy, Angry, Sleepy, Dizzy, Dead, Focused, Scared, Closed };

enum class ArtMarkKind : uint8_t {
    Blush,
    Stripes,
    Spots,
    Stitches,
    Bolt,
    Sparkle,
    Crack,
    Cross,
    Plus,
    Rivets
};

// Three-way flag: unset takes the sprite's default.
enum class ArtTri : int8_t { Unset = -1, Off = 0, On = 1 };

struct ArtShape {
    ArtShapeKind kind = ArtShapeKind::Rect;
    std::string id;  // lets variants override or remove this shape, and others clip to it

    // ---- geometry ----
    Vec2 pos;  // rect top-left
    Vec2 c;    // centre (circle, ellipse, star, arc, ring, eyes, marks, labels); group origin
    float w = 0, h = 0;
    float r = 0;
    float inner = 0.45f;
    int n = 5;
    float from = 0, to = 360;
    float width = 4;
    Vec2 a, b;
    std::vector<Vec2> points;
    float rotate = 0;    // about the shape's own centre (groups: about `c`)
    float scale = 1;     // groups only
    bool flipX = false;  // groups only: mirror the children about x = c.x
    // Groups only: paint the children on a layer of their own, then lay it down. Erasing
    // inside such a group cuts only the group's own paint.
    bool layer = false;
    // Groups only: the children are painted `repeat` times, each copy moved on by `step`.
    int repeat = 1;
    Vec2 step;

    // ---- style ----
    ArtPaint fill;
    ArtOutline outline = ArtOutline::Auto;
    Color outlineColor{0.1f, 0.07f, 0.15f, 0.9f};
    float outlineWidth = -1;  // < 0: the sprite's default
    ArtShadow shadow;
    float soft = 0;              // extra edge softness in design units (glows, ground shadows)
    ArtTri lit = ArtTri::Unset;  // top-left light and bottom shade
    bool gloss = false;          // a small shine near the top-left
    float opacity = 1;
    ArtBlend blend = ArtBlend::Normal;
    std::string clip;  // only where the shape (or group) of this id has already painted

    // ---- helpers ----
    ArtEyeMood mood = ArtEyeMood::Normal;
    Vec2 look;  // -1..1 pupil offset
    float gap = 0;
    int count = 2;  // eyes: 1 or 2; marks: how many
    Color ink{0.12f, 0.08f, 0.16f, 1};
    Color white{1, 1, 1, 1};
    Color pupil{0.16f, 0.1f, 0.22f, 1};
    ArtMarkKind mark = ArtMarkKind::Blush;
    uint32_t seed = 1;
    std::string text;
    float size = 16;
    bool bold = true;

    std::vector<ArtShape> children;

    // ---- builders for code-made art ----
    static ArtShape Rect(Vec2 topLeft, float w, float h, Color fill, float cornerRadius = 0);
    static ArtShape Circle(Vec2 c, float r, Color fill);
    static ArtShape Ellipse(Vec2 c, float rx, float ry, Color fill);
    static ArtShape Polygon(std::vector<Vec2> pts, Color fill);
    static ArtShape Star(Vec2 c, float r, int points, float inner, Color fill);
    static ArtShape Line(std::vector<Vec2> pts, float width, Color color);
    static ArtShape Arc(Vec2 c, float r, float fromDeg, float toDeg, float width, Color color);
    static ArtShape Ring(Vec2 c, float r, float width, Color color);
    static ArtShape Capsule(Vec2 a, Vec2 b, float r, Color fill);
    static ArtShape Group(Vec2 origin, std::vector<ArtShape> children, float rotateDeg = 0, float scale = 1);
    static ArtShape Eyes(Vec2 c, float gap, float r, ArtEyeMood mood = ArtEyeMood::Normal, Vec2 look = {});
    static ArtShape Mark(ArtMarkKind kind, Vec2 c, float r, Color color);
    static ArtShape Label(std::string text, Vec2 c, float size, Color color);

    ArtShape& Id(std::string v) {
        id = std::move(v);
        return *this;
    }
    ArtShape& Fill(ArtPaint p) {
        fill = p;
        return *this;
    }
    ArtShape& Outline(Color col, float widthDesign = -1) {
        outline = ArtOutline::Custom;
        outlineColor = col;
        outlineWidth = widthDesign;
        return *this;
    }
    ArtShape& NoOutline() {
        outline = ArtOutline::None;
        return *this;
    }
    ArtShape& Shadow(bool on = true) {
        shadow.enabled = on;
        return *this;
    }
    ArtShape& Soft(float v) {
        soft = v;
        return *this;
    }
    ArtShape& Lit(bool on) {
        lit = on ? ArtTri::On : ArtTri::Off;
        return *this;
    }
    ArtShape& Gloss(bool on = true) {
        gloss = on;
        return *this;
    }
    ArtShape& Opacity(float v) {
        opacity = v;
        return *this;
    }
    ArtShape& Blend(ArtBlend v) {
        blend = v;
        return *this;
    }
    ArtShape& Rotate(float deg) {
        rotate = deg;
        return *this;
    }
    ArtShape& ClipTo(std::string v) {
        clip = std::move(v);
        return *this;
    }
};

}  // namespace engine
