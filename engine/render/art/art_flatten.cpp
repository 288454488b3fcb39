/*
 * Turns the shape tree of an ArtDesc into a flat list of primitives in paint order, each with its
 * matrices, local box and mask slots. FlattenArt first gives every distinct clip id a slot and
 * checks that a shape bears that id, then walks the tree. The slots must be complete before the
 * walk, since a shape learns there that it has to write a mask, even when the shape it clips comes
 * later. Groups dissolve into transforms, and Eyes and Mark helpers expand into simple shapes that
 * are walked in turn. A failure stops the walk and leaves a partial list.
 */
#include "engine/render/art/art_flatten.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

// Applies this transform first and `o` second. Translate by (1, 0) then scale by 2 sends the
// origin to (2, 0), since tx = 2 * 1; the other order sends it to (1, 0).
ArtXform ArtXform::Then(const ArtXform& o) const {
    ArtXform r;
    r.m00 = o.m00 * m00 + o.m01 * m10;
    r.m01 = o.m00 * m01 + o.m01 * m11;
    r.m10 = o.m10 * m00 + o.m11 * m10;
    r.m11 = o.m10 * m01 + o.m11 * m11;
    r.tx = o.m00 * tx + o.m01 * ty + o.tx;
    r.ty = o.m10 * tx + o.m11 * ty + o.ty;
    return r;
}

ArtXform ArtXform::Inverse() const {
    float det = m00 * m11 - m01 * m10;
    // A group scale of 0 ends up here. The zero matrix sends every point to (1e9, 1e9), and the
    // division below is avoided.
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 1e9f, 1e9f};  // degenerate: nothing maps inside
    float inv = 1.f / det;
    ArtXform r;
    r.m00 = m11 * inv;
    r.m01 = -m01 * inv;
    r.m10 = -m10 * inv;
    r.m11 = m00 * inv;
    // The offset is the old one run through the inverted matrix and negated, so that applying both
    // transforms brings a point back to itself.
    r.tx = -(r.m00 * tx + r.m01 * ty);
    r.ty = -(r.m10 * tx + r.m11 * ty);
    return r;
}

// The root of the area change, which gives one length factor for uneven scales: 2 by 8 gives 4. A
// mirrored transform has a negative determinant, hence the fabs.
float ArtXform::LengthScale() const {
    return std::sqrt(std::fabs(m00 * m11 - m01 * m10));
}

ArtXform ArtXform::Translate(Vec2 t) {
    return {1, 0, 0, 1, t.x, t.y};
}

ArtXform ArtXform::RotateAbout(Vec2 p, float deg) {
    float a = deg * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    // y points down, so a positive angle turns clockwise on screen.
    ArtXform r{c, -s, s, c, 0, 0};
    // The offset puts p back where it was. For p = (1, 0) and 90 degrees it is (1, -1), and (1, 0)
    // maps to (0 + 1, 1 - 1), itself again.
    r.tx = p.x - (c * p.x - s * p.y);
    r.ty = p.y - (s * p.x + c * p.y);
    return r;
}

ArtXform ArtXform::ScaleAbout(Vec2 p, float sx, float sy) {
    // The offset keeps p fixed: a factor of 2 about x = 3 gives -3, and 2 * 3 - 3 is 3.
    return {sx, 0, 0, sy, p.x - sx * p.x, p.y - sy * p.y};
}

namespace {

// Small deterministic generator so that marks look the same on every run.
struct MarkRandom {
    uint32_t state;
    // The added constant gives seed 0 a nonzero state; the shifts and xors in Next() would turn a
    // zero state into zero for ever. Unsigned overflow wraps, so it is harmless here.
    explicit MarkRandom(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The low 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
        return (state & 0xFFFFFF) / float(0x1000000);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// Strips the styling so that a small part of a helper shows just its own fill. Callers that want
// an outline set it again afterwards.
ArtShape Plain(ArtShape s) {
    s.outline = ArtOutline::None;
    s.lit = ArtTri::Off;
    s.gloss = false;
    s.shadow.enabled = false;
    s.children.clear();
    return s;
}

// Copies the placement-related style of a helper onto a shape it expands into.
ArtShape Inherit(const ArtShape& helper, ArtShape s) {
    s.clip = helper.clip;
    // The helper's opacity is worked in here, so Walk must not multiply it in a second time.
    s.opacity *= helper.opacity;
    s.blend = helper.blend;
    return s;
}

// Builds one or two eyes around e.c. Within an eye the order of pushes is the paint order: white,
// pupil, shine, then lid or brow on top. Since y points down, negative y offsets lie above the
// centre. Only the Sleepy case and the default case use `look`, and Sleepy takes just its x.
void ExpandEyes(const ArtShape& e, std::vector<ArtShape>& out) {
    // Any count except 1 gives a pair. The gap is measured between the centres: 20 puts them 10 to
    // each side of e.c.
    int count = e.count == 1 ? 1 : 2;
    float r = std::max(0.5f, e.r);
    Vec2 look{std::clamp(e.look.x, -1.f, 1.f), std::clamp(e.look.y, -1.f, 1.f)};
    // Follows the radius within limits: r = 10 gives 2.2, r = 2 is raised to 0.8 and r = 20 is
    // held at 3.
    float inkW = std::clamp(r * 0.22f, 0.8f, 3.f);
    for (int i = 0; i < count; ++i) {
        float side = count == 1 ? 0.f : (i == 0 ? -1.f : 1.f);
        Vec2 c{e.c.x + side * e.gap * 0.5f, e.c.y};
        auto white = [&](float rx, float ry, Vec2 at) {
            ArtShape w = Plain(ArtShape::Ellipse(at, rx, ry, e.white));
            // Plain() has just switched the outline off, so it is set again in the eye's ink.
            w.outline = ArtOutline::Custom;
            w.outlineColor = e.ink;
            w.outlineWidth = inkW;
            out.push_back(Inherit(e, w));
        };
        auto pupil = [&](Vec2 at, float pr) {
            out.push_back(Inherit(e, Plain(ArtShape::Circle(at, pr, e.pupil))));
            // The shine sits up and to the left in proportion to the pupil: a radius of 10 shifts
            // it by 3.2 and 3.6 and makes it 3.6 wide in radius.
            ArtShape shine =
                Plain(ArtShape::Circle(at + Vec2{-0.32f * pr, -0.36f * pr}, pr * 0.36f, e.white));
            out.push_back(Inherit(e, shine));
        };
        auto stroke = [&](std::vector<Vec2> pts, float width) {
            out.push_back(Inherit(e, Plain(ArtShape::Line(std::move(pts), width, e.ink))));
        };
        switch (e.mood) {
            case ArtEyeMood::Happy:
                out.push_back(Inherit(
                    e, Plain(ArtShape::Arc(c + Vec2{0, r * 0.4f}, r * 0.78f, 200, 340, r * 0.42f, e.ink))));
                break;
            case ArtEyeMood::Closed:
                out.push_back(Inherit(
                    e, Plain(ArtShape::Arc(c - Vec2{0, r * 0.35f}, r * 0.78f, 25, 155, r * 0.38f, e.ink))));
                break;
            case ArtEyeMood::Sleepy:
                // The white is squashed and lowered together, so its lower edge stays r below the
                // centre (0.38r + 0.62r). The lid is stroked last and reaches down to 0.22r,
                // covering the top of the pupil at 0.08r.
                white(r, r * 0.62f, c + Vec2{0, r * 0.38f});
                pupil(c + Vec2{look.x * r * 0.35f, r * 0.5f}, r * 0.42f);
                stroke({c + Vec2{-r * 1.1f, r * 0.02f}, c + Vec2{r * 1.1f, r * 0.02f}}, r * 0.4f);
                break;
            case ArtEyeMood::Dizzy:
                white(r, r * 1.1f, c);
                out.push_back(Inherit(e, Plain(ArtShape::Arc(c, r * 0.55f, -60, 250, r * 0.22f, e.ink))));
                out.push_back(Inherit(e, Plain(ArtShape::Circle(c, r * 0.18f, e.ink))));
                break;
            case ArtEyeMood::Dead:
                stroke({c + Vec2{-r * 0.75f, -r * 0.75f}, c + Vec2{r * 0.75f, r * 0.75f}}, r * 0.38f);
                stroke({c + Vec2{r * 0.75f, -r * 0.75f}, c + Vec2{-r * 0.75f, r * 0.75f}}, r * 0.38f);
                break;
            // The remaining moods share an open eye and differ in its height, the pupil's size and
            // the brow.
            default: {
                float ry = e.mood == ArtEyeMood::Scared ? r * 1.25f : r * 1.15f;
                white(r, ry, c);
                float pr = e.mood == ArtEyeMood::Scared    ? r * 0.3f
                           : e.mood == ArtEyeMood::Focused ? r * 0.5f
                                                           : r * 0.58f;
                // Scaling by the free room keeps a sideways look inside the white: with r = 10 and
                // a pupil of 5.8 the shift is at most 3.57, so the pupil's edge reaches 9.37.
                pupil(c + Vec2{look.x * (r - pr) * 0.85f, look.y * (ry - pr) * 0.85f}, pr);
                if (e.mood == ArtEyeMood::Angry) {
                    // Mirrors the brow for the pair. On the left eye s is -1, so the high end at
                    // -1.5r lies on the outside and the low end at -0.9r towards the middle. A
                    // single eye gets a level brow instead.
                    float s = count == 1 ? 1.f : side;
                    if (count == 1)
                        stroke({c + Vec2{-r * 1.1f, -r * 1.1f}, c + Vec2{r * 1.1f, -r * 1.1f}}, r * 0.5f);
                    else
                        stroke({c + Vec2{s * r * 1.05f, -r * 1.5f}, c + Vec2{-s * r * 0.7f, -r * 0.9f}},
                               r * 0.48f);
                } else if (e.mood == ArtEyeMood::Focused) {
                    // This slant is not mirrored; both eyes of a pair get the same one.
                    stroke({c + Vec2{-r * 1.05f, -r * 1.3f}, c + Vec2{r * 1.05f, -r * 1.15f}}, r * 0.42f);
                }
                break;
            }
        }
    }
}

// Expands a mark into simple shapes. Each kind reads the shared fields its own way: `gap` is the
// distance between two cheeks for Blush but the tick spacing for Stitches, and `r` is a radius, a
// tick's half length or a crack's length.
void ExpandMark(const ArtShape& m, std::vector<ArtShape>& out) {
    Color col = m.fill.color;
    int count = std::clamp(m.count, 1, ArtLimits::kMaxMarks);
    // All random draws of a mark come from this one sequence, so adding or reordering a Range call
    // changes the look of everything drawn after it.
    MarkRandom rnd(m.seed);
    auto push = [&](ArtShape s) { out.push_back(Inherit(m, std::move(s))); };
    switch (m.mark) {
        case ArtMarkKind::Blush: {
            // A positive gap makes a pair of cheeks, otherwise one is centred on m.c.
            int k = m.gap > 0 ? 2 : 1;
            for (int i = 0; i < k; ++i) {
                float side = k == 1 ? 0.f : (i == 0 ? -1.f : 1.f);
                ArtShape s =
                    Plain(ArtShape::Ellipse(m.c + Vec2{side * m.gap * 0.5f, 0}, m.r, m.r * 0.6f, col));
                s.soft = m.r * 0.5f;
                push(s);
            }
            break;
        }
        case ArtMarkKind::Stripes: {
            Vec2 center = m.pos + Vec2{m.w * 0.5f, m.h * 0.5f};
            std::vector<ArtShape> bands;
            for (int i = 0; i < count; ++i) {
                // Each band is centred in its equal share of the height. With h = 30, three bands
                // and a width of 4, the centres are 5, 15 and 25 below the top and the bands start
                // at 3, 13 and 23.
                float y = m.pos.y + (i + 0.5f) * m.h / count - m.width * 0.5f;
                bands.push_back(Plain(ArtShape::Rect({m.pos.x, y}, m.w, m.width, col)));
            }
            // Turning the group turns the bands as one. A rotation on each band would spin it
            // about its own centre, as Walk does with single shapes.
            ArtShape g = ArtShape::Group(center, std::move(bands), m.rotate);
            g.clip = m.clip;
            g.opacity = m.opacity;
            g.blend = m.blend;
            out.push_back(std::move(g));
            break;
        }
        case ArtMarkKind::Spots:
            for (int i = 0; i < count; ++i) {
                // The braces fix the order of the draws, x before y; function arguments in
                // parentheses would leave it open and could change the pattern. Only the centres
                // stay within the box, so a spot may stick out by its radius.
                Vec2 p{m.pos.x + rnd.Range(0.f, m.w), m.pos.y + rnd.Range(0.f, m.h)};
                push(Plain(ArtShape::Circle(p, m.r * rnd.Range(0.6f, 1.f), col)));
            }
            break;
        case ArtMarkKind::Stitches: {
            if (m.points.size() < 2) break;
            push(Plain(ArtShape::Line(m.points, m.width * 0.6f, col)));
            float spacing = m.gap > 0 ? m.gap : 8.f;
            for (size_t i = 0; i + 1 < m.points.size(); ++i) {
                Vec2 a = m.points[i], b = m.points[i + 1];
                Vec2 d = b - a;
                float len = d.Length();
                // Repeated points have no direction, and dividing by their length would spoil the
                // normal.
                if (len < 1e-3f) continue;
                Vec2 n{-d.y / len, d.x / len};
                // Ticks are spread evenly over the segment rather than set exactly `spacing`
                // apart: a length of 30 at spacing 8 gives 3 ticks, at 5, 15 and 25. A short
                // segment still gets one.
                int ticks = std::max(1, static_cast<int>(len / spacing));
                for (int t = 0; t < ticks && t < ArtLimits::kMaxMarks; ++t) {
                    Vec2 p = a + d * ((t + 0.5f) / ticks);
                    push(Plain(ArtShape::Line({p - n * m.r, p + n * m.r}, m.width, col)));
                }
            }
            break;
        }
        case ArtMarkKind::Bolt: {
            // Corners in units of m.r around m.c, with y pointing down, so the -1 entries are the
            // top edge.
            static const Vec2 kBolt[] = {{0.2f, -1.f},    {-0.45f, 0.12f}, {-0.05f, 0.12f}, {-0.3f, 1.f},
                                         {0.48f, -0.22f}, {0.06f, -0.22f}, {0.35f, -1.f}};
            std::vector<Vec2> pts;
            for (Vec2 v : kBolt)
                pts.push_back(m.c + v * m.r);
            ArtShape s = ArtShape::Polygon(std::move(pts), col);
            s.rotate = m.rotate;
            // The bolt does not go through Plain() and takes its outline from the mark itself.
            s.outline = m.outline;
            s.outlineColor = m.outlineColor;
            s.outlineWidth = m.outlineWidth;
            s.gloss = false;
            push(s);
            break;
        }
        case ArtMarkKind::Sparkle: {
            ArtShape s = Plain(ArtShape::Star(m.c, m.r, 4, 0.28f, col));
            s.rotate = m.rotate;
            push(s);
            break;
        }
        case ArtMarkKind::Crack: {
            float dir = m.rotate * Mathf::Deg2Rad;
            // Branch 0 is the trunk: it starts at m.c and has the full length. The others leave
            // from 0.2 to 0.6 of the way along the trunk's straight direction and are shorter and
            // thinner. With r = 20 they start 4 to 12 from the centre and are 7 to 12 long.
            for (int branch = 0; branch < count; ++branch) {
                std::vector<Vec2> pts{m.c};
                float ang = dir + (branch == 0 ? 0.f : rnd.Range(-1.1f, 1.1f));
                float len = branch == 0 ? m.r : m.r * rnd.Range(0.35f, 0.6f);
                Vec2 p = branch == 0
                             ? m.c
                             : m.c + Vec2{std::cos(dir), std::sin(dir)} * (m.r * rnd.Range(0.2f, 0.6f));
                pts[0] = p;
                int segs = 4;
                for (int i = 0; i < segs; ++i) {
                    // Each piece strays from the branch's own heading, not from the piece before
                    // it, so the crack zigzags without curling away.
                    float a = ang + rnd.Range(-0.6f, 0.6f);
                    p = p + Vec2{std::cos(a), std::sin(a)} * (len / segs);
                    pts.push_back(p);
                }
                push(Plain(ArtShape::Line(std::move(pts), branch == 0 ? m.width : m.width * 0.7f, col)));
            }
            break;
        }
        case ArtMarkKind::Cross:
        case ArtMarkKind::Plus: {
            // 0.7071 is one over the root of 2, so the diagonal arms are as long as those of a
            // Plus: r = 10 ends at (7.07, 7.07), which is 10 from the centre.
            float k = m.mark == ArtMarkKind::Cross ? 0.7071f : 1.f;
            std::vector<ArtShape> lines;
            if (m.mark == ArtMarkKind::Cross) {
                lines.push_back(
                    ArtShape::Line({m.c + Vec2{-m.r, -m.r} * k, m.c + Vec2{m.r, m.r} * k}, m.width, col));
                lines.push_back(
                    ArtShape::Line({m.c + Vec2{m.r, -m.r} * k, m.c + Vec2{-m.r, m.r} * k}, m.width, col));
            } else {
                lines.push_back(ArtShape::Line({m.c + Vec2{-m.r, 0}, m.c + Vec2{m.r, 0}}, m.width, col));
                lines.push_back(ArtShape::Line({m.c + Vec2{0, -m.r}, m.c + Vec2{0, m.r}}, m.width, col));
            }
            for (ArtShape& l : lines) {
                l.outline = m.outline;
                l.outlineColor = m.outlineColor;
                l.outlineWidth = m.outlineWidth;
                l.lit = m.lit;
                push(l);
            }
            break;
        }
        case ArtMarkKind::Rivets:
            for (int i = 0; i < count; ++i) {
                // Both ends get a rivet: four sit at 0, 1/3, 2/3 and 1. A single one goes in the
                // middle, which also avoids dividing by zero.
                float t = count == 1 ? 0.5f : static_cast<float>(i) / (count - 1);
                ArtShape s = ArtShape::Circle(m.a + (m.b - m.a) * t, m.r, col);
                s.gloss = true;
                s.outline = m.outline;
                s.outlineColor = m.outlineColor;
                s.outlineWidth = m.outlineWidth;
                push(s);
            }
            break;
    }
}

// An infinity or NaN would spread into every matrix and box computed from it. Fields are listed by
// hand, so a new float is checked only once it is added here.
bool NumbersFinite(const ArtShape& s) {
    const float v[] = {s.pos.x,
                       s.pos.y,
                       s.c.x,
                       s.c.y,
                       s.w,
                       s.h,
                       s.r,
                       s.inner,
                       s.from,
                       s.to,
                       s.width,
                       s.a.x,
                       s.a.y,
                       s.b.x,
                       s.b.y,
                       s.rotate,
                       s.scale,
                       s.soft,
                       s.outlineWidth,
                       s.opacity,
                       s.size,
                       s.gap,
                       s.look.x,
                       s.look.y,
                       s.shadow.offset.x,
                       s.shadow.offset.y,
                       s.shadow.blur};
    for (float f : v)
        if (!std::isfinite(f)) return false;
    for (Vec2 p : s.points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    return true;
}

// Holds what the whole walk shares: the output list, the error text and the slot of each clip id.
// CollectClips fills the slots, and Walk only reads them.
struct Walker {
    ArtFlatResult& out;
    std::string& error;
    std::map<std::string, int, std::less<>> slots;

    void CollectClips(const std::vector<ArtShape>& shapes) {
        for (const ArtShape& s : shapes) {
            if (!s.clip.empty() && !slots.count(s.clip)) {
                // The size before the insert is the next free number, so slots run 0, 1, 2 without
                // gaps and several users of one clip share a slot.
                int slot = static_cast<int>(slots.size());
                slots.emplace(s.clip, slot);
            }
            CollectClips(s.children);
        }
    }
    bool IdExists(const std::vector<ArtShape>& shapes, const std::string& id) {
        for (const ArtShape& s : shapes)
            if (s.id == id || IdExists(s.children, id)) return true;
        return false;
    }

    // Gives the box in the shape's own coordinates, before its rotation and parent transform, and
    // without outline, softness or shadow. False means there is nothing to paint, and Walk then
    // drops the shape without an error.
    static bool LocalBox(const ArtShape& s, Vec2& mn, Vec2& mx) {
        switch (s.kind) {
            case ArtShapeKind::Rect:
                mn = s.pos;
                mx = s.pos + Vec2{s.w, s.h};
                return s.w > 0 && s.h > 0;
            case ArtShapeKind::Circle:
            case ArtShapeKind::Star:
                mn = s.c - Vec2{s.r, s.r};
                mx = s.c + Vec2{s.r, s.r};
                return s.r > 0;
            case ArtShapeKind::Ellipse:
                // Here w and h are half axes, while for a Rect they are the full sides.
                mn = s.c - Vec2{s.w, s.h};
                mx = s.c + Vec2{s.w, s.h};
                return s.w > 0 && s.h > 0;
            case ArtShapeKind::Arc:
            case ArtShapeKind::Ring: {
                // The stroke straddles the radius: r = 10 with a width of 4 reaches out to 12.
                float e = s.r + s.width * 0.5f;
                mn = s.c - Vec2{e, e};
                mx = s.c + Vec2{e, e};
                return s.r > 0 && s.width > 0;
            }
            case ArtShapeKind::Capsule:
                mn = {std::min(s.a.x, s.b.x) - s.r, std::min(s.a.y, s.b.y) - s.r};
                mx = {std::max(s.a.x, s.b.x) + s.r, std::max(s.a.y, s.b.y) + s.r};
                return s.r > 0;
            case ArtShapeKind::Polygon:
            case ArtShapeKind::Line: {
                if (s.points.empty()) return false;
                // Starting from a real point keeps the origin out of the box when all points lie
                // far from it.
                mn = mx = s.points[0];
                for (Vec2 p : s.points) {
                    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
                    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
                }
                if (s.kind == ArtShapeKind::Line) {
                    float e = s.width * 0.5f;
                    mn -= Vec2{e, e};
                    mx += Vec2{e, e};
                    // One point is enough for a line, while a polygon needs three.
                    return s.width > 0;
                }
                return s.points.size() >= 3;
            }
            case ArtShapeKind::Label: {
                // A rough guess without font metrics, 0.7 of the size for each unit of
                // text.size(): four at size 10 give a box 28 wide and 14 high.
                float hw = s.size * std::max<size_t>(1, s.text.size()) * 0.35f, hh = s.size * 0.7f;
                mn = s.c - Vec2{hw, hh};
                mx = s.c + Vec2{hw, hh};
                return !s.text.empty() && s.size > 0;
            }
            // Groups, Eyes and Marks have no box of their own; Walk deals with them before it
            // asks.
            default:
                return false;
        }
    }

    // Walks one list of siblings in paint order. `parent` maps their coordinates to the sprite,
    // `clip` and `opacity` come down from the enclosing groups, and `ancestors` holds the mask
    // slots those groups write. False means `error` is set, and each caller passes it straight up.
    bool Walk(const std::vector<ArtShape>& shapes, const ArtXform& parent, int depth, const std::string& clip,
              const std::vector<int>& ancestors, float opacity) {
        // Helpers also use up a level, because their parts are walked one deeper.
        if (depth > ArtLimits::kMaxDepth) {
            error = "groups nested too deep";
            return false;
        }
        for (const ArtShape& s : shapes) {
            // A fresh copy for each shape, so a slot reaches the shape's descendants but not its
            // siblings. When a clip names a group, every primitive below that group writes the
            // mask.
            std::vector<int> writes = ancestors;
            if (!s.id.empty()) {
                auto it = slots.find(s.id);
                if (it != slots.end()) writes.push_back(it->second);
            }
            // The nearest clip replaces an inherited one; the two are not intersected.
            const std::string& effClip = s.clip.empty() ? clip : s.clip;
            // Opacities multiply down the tree: 0.5 inside 0.5 paints at 0.25.
            float op = opacity * s.opacity;
            // Groups are checked here because they never reach the check further down, and their
            // numbers go into the transform of everything inside.
            if (s.kind == ArtShapeKind::Group && !NumbersFinite(s)) {
                error = "group '" + s.id + "' has a number that is not finite";
                return false;
            }
            if (s.kind == ArtShapeKind::Group && s.repeat > 1) {
                if (s.repeat > ArtLimits::kMaxRepeat) {
                    error = "group '" + s.id + "' repeats more than " +
                            std::to_string(ArtLimits::kMaxRepeat) + " times";
                    return false;
                }
                for (int i = 0; i < s.repeat; ++i) {
                    ArtShape copy = s;
                    // Without this the copy would take the repeat branch again and never end.
                    copy.repeat = 1;
                    // Copy 0 stays in place: x = 10 with a step of 5 gives 10, 15, 20.
                    copy.pos = s.pos + s.step * static_cast<float>(i);
                    copy.id.clear();  // the original's id already names the whole row
                    std::vector<ArtShape> one{std::move(copy)};
                    // Takes the incoming clip and opacity, not effClip and op, because the copy
                    // still carries its own and the inner call applies them. `writes` already
                    // holds the slot of the cleared id.
                    if (!Walk(one, parent, depth, clip, writes, opacity)) return false;
                }
                continue;
            }
            if (s.kind == ArtShapeKind::Group) {
                // Moves the pivot s.c to the origin, flips and scales, rotates, then moves it back
                // shifted by s.pos. Flipping after the rotation would reverse the direction of the
                // turn.
                ArtXform local =
                    ArtXform::Translate(-s.c)
                        .Then(ArtXform::ScaleAbout({0, 0}, s.flipX ? -s.scale : s.scale, s.scale))
                        .Then(ArtXform::RotateAbout({0, 0}, s.rotate))
                        .Then(ArtXform::Translate(s.c + s.pos));
                if (s.layer) {
                    // The layer is laid down at the group's opacity; children paint at full.
                    ArtPrim begin;
                    begin.op = ArtPrim::Op::LayerBegin;
                    out.prims.push_back(std::move(begin));
                    // Starts again at 1 because LayerEnd carries op. Passing op here as well would
                    // fade a group at 0.5 down to 0.25.
                    if (!Walk(s.children, local.Then(parent), depth + 1, effClip, writes, 1.f)) return false;
                    ArtPrim end;
                    end.op = ArtPrim::Op::LayerEnd;
                    end.shape.opacity = op;
                    end.shape.blend = s.blend;
                    out.prims.push_back(std::move(end));
                    continue;
                }
                // Child coordinates go through the group's transform first and the parent's
                // second; Then() applies them in that order.
                if (!Walk(s.children, local.Then(parent), depth + 1, effClip, writes, op)) return false;
                continue;
            }
            if (s.kind == ArtShapeKind::Eyes || s.kind == ArtShapeKind::Mark) {
                std::vector<ArtShape> expanded;
                if (s.kind == ArtShapeKind::Eyes)
                    ExpandEyes(s, expanded);
                else
                    ExpandMark(s, expanded);
                ArtShape holder = ArtShape::Group({0, 0}, std::move(expanded));
                holder.id = s.id;
                holder.opacity = 1;
                // Passes opacity, not op: Inherit() has already put the helper's opacity into the
                // parts, and 0.5 would otherwise paint at 0.25. `writes` carries the helper's slot
                // to all its parts.
                if (!Walk(holder.children, parent, depth + 1, effClip, writes, opacity)) return false;
                continue;
            }
            if (s.points.size() > static_cast<size_t>(ArtLimits::kMaxPoints)) {
                error = "too many points in shape '" + s.id + "'";
                return false;
            }
            // Layer markers sit in the same list, so they count towards the limit too.
            if (static_cast<int>(out.prims.size()) >= ArtLimits::kMaxPrims) {
                error = "too many shapes";
                return false;
            }
            if (!NumbersFinite(s)) {
                error = "shape '" + s.id + "' has a number that is not finite";
                return false;
            }
            ArtPrim p;
            // Comes after the finite check, so a NaN is reported as an error and not skipped as an
            // empty shape.
            if (!LocalBox(s, p.boxMin, p.boxMax)) continue;  // degenerate: paints nothing
            p.shape = s;
            p.shape.children.clear();
            p.shape.opacity = op;
            p.shape.clip = effClip;
            if (s.kind == ArtShapeKind::Star) {
                int n = std::clamp(s.n, 2, ArtLimits::kMaxStarPoints);
                float inner = s.r * std::clamp(s.inner, 0.05f, 1.f);
                // Corners alternate between the outer and inner radius, starting straight up, as
                // -90 degrees points up when y points down. Four points give 8 corners, 45 degrees
                // apart.
                for (int i = 0; i < 2 * n; ++i) {
                    float a = (-90.f + 180.f * i / n) * Mathf::Deg2Rad;
                    float rr = (i % 2 == 0) ? s.r : inner;
                    p.poly.push_back(s.c + Vec2{std::cos(a), std::sin(a)} * rr);
                }
            } else if (s.kind == ArtShapeKind::Polygon) {
                p.poly = s.points;
            }
            // Single shapes turn about the centre of their box, whereas groups turn about s.c.
            Vec2 center = (p.boxMin + p.boxMax) * 0.5f;
            p.toSprite = ArtXform::RotateAbout(center, s.rotate).Then(parent);
            // Built from the finished toSprite, so it must come after it; the two have to stay a
            // matching pair.
            p.toLocal = p.toSprite.Inverse();
            p.lengthScale = p.toSprite.LengthScale();
            p.writesMasks = writes;
            if (!effClip.empty()) {
                auto it = slots.find(effClip);
                p.readsMask = it == slots.end() ? -1 : it->second;
            }
            out.prims.push_back(std::move(p));
        }
        return true;
    }
};

}  // namespace

bool FlattenArt(const ArtDesc& desc, ArtFlatResult& out, std::string& error) {
    // Clears what an earlier call left, so the same result object can be used again.
    out = {};
    Walker w{out, error, {}};
    w.CollectClips(desc.shapes);
    // Checked before the walk, so a misspelt clip fails with its name instead of leaving a mask
    // that nothing writes.
    for (const auto& [id, slot] : w.slots) {
        if (!w.IdExists(desc.shapes, id)) {
            error = "clip names unknown shape '" + id + "'";
            return false;
        }
    }
    if (!w.Walk(desc.shapes, ArtXform{}, 0, std::string(), {}, 1.f)) return false;
    // Set only on success. The slots in the primitives run from 0 to maskCount - 1.
    out.maskCount = static_cast<int>(w.slots.size());
    return true;
}

}  // namespace engine
