/*
 * Turns a sprite description into a pixel image by evaluating signed distances at pixel centres.
 * Rasterize checks the numbers, has FlattenArt turn the description into a list of primitives, and
 * paints them in list order onto one shared Canvas of premultiplied floats. The order matters:
 * later primitives cover earlier ones, a mask slot must be written before a primitive reads it,
 * and layer markers swap the canvas that is being painted. Shapes go through ResolveStyle and
 * PaintPrim, labels through the text renderer in PaintLabel. The result is converted back to
 * straight alpha at the very end.
 */
#include "engine/render/art/art_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/art/art_flatten.h"
#include "engine/render/art/art_sdf.h"
#include "engine/render/text/text_layout.h"

namespace engine {
namespace {

struct Px {
    float r, g, b, a;  // premultiplied
};

// Direction the light comes from (towards the top-left; y down).
const Vec2 kLightDir{-0.5437f, -0.8393f};

// Turns a distance in pixels (negative inside) into 0..1 coverage, with 0.5 exactly on the edge.
// Up to soft 1 it is a one-pixel linear ramp; above that, a smoothstep spread over soft pixels,
// half on either side of the edge. With soft 4 and d 1, t is 0.25 and the coverage about 0.16.
float Coverage(float d, float soft) {
    if (soft <= 1.f) return std::clamp(0.5f - d, 0.f, 1.f);
    float t = std::clamp(0.5f - d / soft, 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

bool Finite(float v) {
    return std::isfinite(v);
}

// Signed distance from q to the shape's edge, in the shape's local units. Callers multiply by
// lengthScale and the canvas scale before comparing it with pixel widths.
float LocalDistance(const ArtPrim& p, Vec2 q) {
    const ArtShape& s = p.shape;
    switch (s.kind) {
        case ArtShapeKind::Rect:
            return art_sdf::RoundRect(q, s.pos + Vec2{s.w * 0.5f, s.h * 0.5f}, {s.w * 0.5f, s.h * 0.5f}, s.r);
        case ArtShapeKind::Circle:
            return art_sdf::Circle(q, s.c, s.r);
        case ArtShapeKind::Ellipse:
            return art_sdf::Ellipse(q, s.c, {s.w, s.h});
        case ArtShapeKind::Polygon:
        case ArtShapeKind::Star:
            return art_sdf::Polygon(q, p.poly.data(), static_cast<int>(p.poly.size()));
        case ArtShapeKind::Line:
            return art_sdf::Polyline(q, s.points.data(), static_cast<int>(s.points.size()), s.width * 0.5f);
        case ArtShapeKind::Arc:
            return art_sdf::Arc(q, s.c, s.r, s.from, s.to, s.width * 0.5f);
        case ArtShapeKind::Ring:
            return art_sdf::Arc(q, s.c, s.r, 0, 360, s.width * 0.5f);
        case ArtShapeKind::Capsule:
            return art_sdf::Segment(q, s.a, s.b) - s.r;
        default:
            // Kinds without a distance function count as far outside, so their coverage is zero.
            return 1e9f;
    }
}

bool IsStroke(ArtShapeKind k) {
    return k == ArtShapeKind::Line || k == ArtShapeKind::Arc || k == ArtShapeKind::Ring;
}

Color AutoOutline(Color fill) {
    // A darker, slightly cooler version of the fill reads as a soft ink line.
    const Color ink{0.14f, 0.09f, 0.2f, 1.f};
    Color dark{fill.r * 0.38f, fill.g * 0.36f, fill.b * 0.42f, 1.f};
    Color c = Color::Lerp(dark, ink, 0.4f);
    // Alpha follows the fill but stays slightly see-through: an opaque fill gives 0.95, a fill at
    // 0.5 gives 0.55.
    c.a = std::min(0.95f, fill.a * 1.1f);
    return c;
}

// Positive k mixes towards white, negative k darkens; both stop at 0.9 so some of the original
// colour remains. Blue loses least when darkening: k -0.5 scales red by 0.5, green by 0.525 and
// blue by 0.6.
Color Shade(Color c, float k) {
    if (k > 0) {
        k = std::min(k, 0.9f);
        return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
    }
    k = std::max(k, -0.9f);
    // Shade toward a cool dark rather than grey, which keeps colours lively.
    return {c.r * (1 + k), c.g * (1 + k * 0.95f), c.b * (1 + k * 0.8f), c.a};
}

// The paint target plus the mask slots. Pixels and masks are row-major, w * h long and share the
// same index, so a mask value lines up with its pixel directly.
struct Canvas {
    int w, h;
    float scale;
    std::vector<Px> px;
    std::vector<std::vector<float>> masks;

    // Blends a straight-alpha colour at the given coverage. There is no bounds check here or in
    // PutPremul, so callers must clip x and y to the canvas first.
    void Put(int x, int y, Color c, float cov, ArtBlend blend) {
        if (cov <= 0.f) return;
        Px& d = px[static_cast<size_t>(y) * w + x];
        float a = c.a * cov;
        if (a <= 0.f) return;
        switch (blend) {
            case ArtBlend::Normal:
                d.r = c.r * a + d.r * (1 - a);
                d.g = c.g * a + d.g * (1 - a);
                d.b = c.b * a + d.b * (1 - a);
                d.a = a + d.a * (1 - a);
                break;
            case ArtBlend::Add:
                d.r = std::min(1.f, d.r + c.r * a);
                d.g = std::min(1.f, d.g + c.g * a);
                d.b = std::min(1.f, d.b + c.b * a);
                d.a = std::min(1.f, d.a + a * (1 - d.a));
                break;
            case ArtBlend::Erase:
                // Erase ignores the source colour and scales all four channels alike, which keeps
                // the pixel premultiplied.
                d.r *= 1 - a;
                d.g *= 1 - a;
                d.b *= 1 - a;
                d.a *= 1 - a;
                break;
        }
    }
    // Premultiplied source-over of an already-combined colour.
    void PutPremul(int x, int y, Px s, ArtBlend blend) {
        if (s.a <= 0.f) return;
        Px& d = px[static_cast<size_t>(y) * w + x];
        switch (blend) {
            case ArtBlend::Normal:
                d.r = s.r + d.r * (1 - s.a);
                d.g = s.g + d.g * (1 - s.a);
                d.b = s.b + d.b * (1 - s.a);
                d.a = s.a + d.a * (1 - s.a);
                break;
            case ArtBlend::Add:
                d.r = std::min(1.f, d.r + s.r);
                d.g = std::min(1.f, d.g + s.g);
                d.b = std::min(1.f, d.b + s.b);
                d.a = std::min(1.f, d.a + s.a * (1 - d.a));
                break;
            case ArtBlend::Erase:
                d.r *= 1 - s.a;
                d.g *= 1 - s.a;
                d.b *= 1 - s.a;
                d.a *= 1 - s.a;
                break;
        }
    }
};

struct PixelBox {
    int x0, y0, x1, y1;  // half-open
};

// Pixel range that can be touched by the primitive. All four box corners are transformed because a
// rotation can make any of them the extreme one; padDesign adds room for outline, blur or softness
// in design units.
PixelBox BoxOf(const ArtPrim& p, const Canvas& cv, Vec2 offset, float padDesign) {
    Vec2 corners[4] = {p.boxMin, {p.boxMax.x, p.boxMin.y}, p.boxMax, {p.boxMin.x, p.boxMax.y}};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 c : corners) {
        Vec2 s = p.toSprite.Apply(c) + offset;
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    auto clampi = [](float v, int hi) {
        // Clamping happens while the value is still a float, since converting an out-of-range
        // float to int is undefined. A box wholly off the canvas collapses to an empty range, so
        // the pixel loops do nothing.
        return static_cast<int>(std::clamp(v, 0.f, static_cast<float>(hi)));
    };
    return {clampi(std::floor((x0 - padDesign) * cv.scale) - 1, cv.w),
            clampi(std::floor((y0 - padDesign) * cv.scale) - 1, cv.h),
            clampi(std::ceil((x1 + padDesign) * cv.scale) + 1, cv.w),
            clampi(std::ceil((y1 + padDesign) * cv.scale) + 1, cv.h)};
}

// Per-primitive settings after defaults are applied, with lengths already converted to output
// pixels.
struct Style {
    bool hasFill = true;
    bool hasOutline = false;
    Color outline;
    float outlinePx = 0;
    float softPx = 1;
    bool lit = true;
    float light = 0;
    float bevelPx = 3;
};

Style ResolveStyle(const ArtDesc& desc, const ArtPrim& p, float scale) {
    const ArtShape& s = p.shape;
    Style st;
    st.hasFill = s.fill.kind != ArtPaint::Kind::None;
    Color avg = s.fill.Average();
    // A negative width on the shape means "use the sprite's width"; zero is a real value and turns
    // the outline off.
    float widthDesign = s.outlineWidth >= 0 ? s.outlineWidth : desc.outlineWidth;
    switch (s.outline) {
        case ArtOutline::None:
            break;
        case ArtOutline::Custom:
            st.hasOutline = widthDesign > 0;
            st.outline = s.outlineColor;
            break;
        case ArtOutline::Auto:
            // Glows, see-through and unfilled shapes carry no automatic ink.
            st.hasOutline = st.hasFill && s.soft <= 0 && avg.a >= 0.5f && widthDesign > 0;
            st.outline = AutoOutline(avg);
            // Keeps the ink from swamping thin strokes: a line of width 4 with an outline width of
            // 3 gets 1.2.
            if (IsStroke(s.kind)) widthDesign = std::min(widthDesign, s.width * 0.3f);
            break;
    }
    // The group scale in lengthScale is left out here, so outlines keep their thickness when a
    // shape is scaled, whereas softness below does scale.
    st.outlinePx = st.hasOutline ? widthDesign * scale : 0;
    // The floor of 1 gives hard-edged shapes their one-pixel antialiasing ramp.
    st.softPx = std::max(1.f, s.soft * scale * p.lengthScale);
    st.lit = (s.lit == ArtTri::Unset ? desc.lit : s.lit == ArtTri::On) && st.hasFill && s.soft <= 0;
    st.light = desc.light;
    Vec2 ext = (p.boxMax - p.boxMin) * (0.5f * p.lengthScale * scale);
    // A stroke's box says nothing about how thick it is, so its half width is used instead of the
    // box's half extent.
    float minHalf = IsStroke(s.kind) ? s.width * 0.5f * p.lengthScale * scale : std::min(ext.x, ext.y);
    // The bevel takes about a third of the half thickness, within limits: 20 px gives a 7 px
    // bevel, while 100 px stops at 9.
    st.bevelPx = std::clamp(minHalf * 0.35f, 1.5f, 9.f);
    return st;
}

// Evaluates a paint at u, a position within the shape's box where 0..1 spans the box. A linear
// gradient projects u onto its from-to axis; one with no length, or a radial one with no radius,
// uses the colour at 0 rather than dividing by zero.
Color PaintAt(const ArtPaint& paint, Vec2 u) {
    switch (paint.kind) {
        case ArtPaint::Kind::Linear: {
            Vec2 d = paint.to - paint.from;
            float dd = Vec2::Dot(d, d);
            float t = dd > 1e-9f ? Vec2::Dot(u - paint.from, d) / dd : 0.f;
            return paint.At(std::clamp(t, 0.f, 1.f));
        }
        case ArtPaint::Kind::Radial: {
            float t = paint.radius > 1e-6f ? (u - paint.center).Length() / paint.radius : 0.f;
            return paint.At(std::clamp(t, 0.f, 1.f));
        }
        default:
            return paint.color;
    }
}

void PaintPrim(const ArtDesc& desc, const ArtPrim& p, Canvas& cv) {
    const ArtShape& s = p.shape;
    const float S = cv.scale;
    const float toPx = p.lengthScale * S;
    Style st = ResolveStyle(desc, p, S);
    // A negative readsMask means the primitive is not clipped. A slot nothing has written yet is
    // all zeros and hides its reader entirely.
    const std::vector<float>* mask = p.readsMask >= 0 ? &cv.masks[p.readsMask] : nullptr;
    Vec2 boxSize = p.boxMax - p.boxMin;
    Vec2 invBox{boxSize.x > 1e-6f ? 1.f / boxSize.x : 0.f, boxSize.y > 1e-6f ? 1.f / boxSize.y : 0.f};
    float opacity = std::clamp(s.opacity, 0.f, 1.f);

    // Shadow first, under the shape and its outline.
    if (s.shadow.enabled && opacity > 0) {
        float blurPx = std::max(1.f, s.shadow.blur * S * 2.f);
        PixelBox b = BoxOf(p, cv, s.shadow.offset, st.outlinePx / S + s.shadow.blur * 2.f + s.soft);
        Color sc = s.shadow.color;
        sc.a *= opacity;
        for (int y = b.y0; y < b.y1; ++y) {
            for (int x = b.x0; x < b.x1; ++x) {
                // Sampling the shape at the pixel minus the offset moves the shadow by the offset.
                // This happens in sprite space, before toLocal, so a rotated shape still casts its
                // shadow in the same direction.
                Vec2 pd{(x + 0.5f) / S - s.shadow.offset.x, (y + 0.5f) / S - s.shadow.offset.y};
                float d = LocalDistance(p, p.toLocal.Apply(pd)) * toPx;
                // Subtracting outlinePx grows the silhouette, so the shadow belongs to the
                // outlined shape and not just to its fill.
                float cov = Coverage(d - st.outlinePx, std::max(blurPx, st.softPx));
                if (mask) cov *= (*mask)[static_cast<size_t>(y) * cv.w + x];
                cv.Put(x, y, sc, cov, ArtBlend::Normal);
            }
        }
    }

    PixelBox b = BoxOf(p, cv, {0, 0}, st.outlinePx / S + s.soft + 1.f);
    // Step for the bevel's finite differences: three quarters of a pixel in local units. The lower
    // bound avoids a division by zero when the transform collapses the shape.
    const float eps = 0.75f / std::max(toPx, 1e-4f);
    for (int y = b.y0; y < b.y1; ++y) {
        for (int x = b.x0; x < b.x1; ++x) {
            size_t idx = static_cast<size_t>(y) * cv.w + x;
            Vec2 pd{(x + 0.5f) / S, (y + 0.5f) / S};
            Vec2 q = p.toLocal.Apply(pd);
            float dl = LocalDistance(p, q);
            float d = dl * toPx;
            // covO covers the shape grown by its outline, covF the shape alone. Without an outline
            // the two are equal.
            float covO = Coverage(d - st.outlinePx, st.softPx);
            if (covO <= 0.f) continue;
            float covF = Coverage(d, st.softPx);
            if (mask) {
                float m = (*mask)[idx];
                covO *= m;
                covF *= m;
            }
            // Masks take the fill coverage even if the shape has no fill paint, and before the
            // opacity test below, so an invisible shape can still clip others. The maximum makes
            // several writers a union; as covF already includes this primitive's own mask, nested
            // masks intersect.
            for (int slot : p.writesMasks)
                cv.masks[slot][idx] = std::max(cv.masks[slot][idx], covF);
            if (opacity <= 0.f) continue;
            Px out{0, 0, 0, 0};
            if (st.hasFill && covF > 0.f) {
                // Box coordinates are taken in local space, so gradients, gloss and the broad
                // light gradient turn with the shape.
                Vec2 u{(q.x - p.boxMin.x) * invBox.x, (q.y - p.boxMin.y) * invBox.y};
                Color c = PaintAt(s.fill, u);
                if (st.lit) {
                    // Broad shading across the box, from 0.525 at its top-left corner to -0.525 at
                    // the bottom-right.
                    float g = (0.5f - u.y) * 0.8f + (0.5f - u.x) * 0.25f;
                    float bevel = 0.f;
                    // The two extra distance evaluations are needed only near the edge, so the
                    // interior skips them.
                    if (-d < st.bevelPx) {
                        float gx = LocalDistance(p, q + Vec2{eps, 0}) - dl;
                        float gy = LocalDistance(p, q + Vec2{0, eps}) - dl;
                        // Back to sprite space: the transpose of the local map's linear part.
                        Vec2 n{p.toLocal.m00 * gx + p.toLocal.m10 * gy,
                               p.toLocal.m01 * gx + p.toLocal.m11 * gy};
                        n = n.Normalized();
                        float rim = std::clamp(1.f - (-d) / st.bevelPx, 0.f, 1.f);
                        rim = rim * rim * (3.f - 2.f * rim);
                        // The gradient points outwards, so edges facing the light get a positive
                        // bevel and are lightened, and opposite edges are darkened. Since n is in
                        // sprite space, the light stays put when the shape rotates.
                        bevel = rim * Vec2::Dot(n, kLightDir);
                    }
                    c = Shade(c, st.light * (g + 0.9f * bevel));
                }
                if (s.gloss) {
                    // Soft highlight in an ellipse at the upper left of the box. It mixes in 60 %
                    // white at its centre and fades to nothing at e = 1; halfway, at e = 0.5, it
                    // is 15 %.
                    float ex = (u.x - 0.33f) / 0.2f, ey = (u.y - 0.25f) / 0.12f;
                    float e = ex * ex + ey * ey;
                    if (e < 1.f) {
                        float k = (1.f - e) * (1.f - e) * 0.6f;
                        c = {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
                    }
                }
                float a = c.a * covF;
                out = {c.r * a, c.g * a, c.b * a, a};
            }
            if (st.hasOutline) {
                // The outline gets just the coverage the fill leaves over, so the two add up
                // without a seam. With a 3 px outline at d = 0, covO is 1 and covF 0.5, leaving
                // 0.5 for the ring.
                float ring = std::max(0.f, covO - covF);
                float a = st.outline.a * ring;
                out.r += st.outline.r * a;
                out.g += st.outline.g * a;
                out.b += st.outline.b * a;
                out.a += a;
            }
            // Opacity is applied after fill and outline are combined, so they fade as one;
            // premultiplied colour must be scaled along with alpha.
            out = {out.r * opacity, out.g * opacity, out.b * opacity, out.a * opacity};
            cv.PutPremul(x, y, out, s.blend);
        }
    }
}

// Draws text centred on the transformed point s.c. The transform affects position and font size
// but not orientation, so the text stays upright in a rotated group.
void PaintLabel(const ArtPrim& p, Canvas& cv) {
    const ArtShape& s = p.shape;
    TextStyle style;
    style.size = std::max(4, static_cast<int>(std::lround(s.size * p.lengthScale * cv.scale)));
    style.color = s.fill.color;
    style.bold = s.bold;
    style.alignH = TextAlignH::Center;
    style.wrap = false;
    if (s.outline == ArtOutline::Custom || s.outline == ArtOutline::Auto) {
        // Unlike other shapes, a label without its own width falls back to 2 design units, not to
        // the sprite's outline width.
        float ow = s.outlineWidth >= 0 ? s.outlineWidth : 2.f;
        style.outline = std::max(0, static_cast<int>(std::lround(ow * cv.scale)));
        style.outlineColor = s.outline == ArtOutline::Custom ? s.outlineColor : AutoOutline(s.fill.color);
    }
    PixelBuffer img;
    if (!TextLayout::Render(s.text, style, 0, img)) return;
    Vec2 c = p.toSprite.Apply(s.c) * cv.scale;
    int x0 = static_cast<int>(std::lround(c.x - img.width() * 0.5f));
    int y0 = static_cast<int>(std::lround(c.y - img.height() * 0.5f));
    const std::vector<float>* mask = p.readsMask >= 0 ? &cv.masks[p.readsMask] : nullptr;
    float opacity = std::clamp(s.opacity, 0.f, 1.f);
    for (int y = 0; y < img.height(); ++y) {
        int dy = y0 + y;
        // Text may hang over the canvas edge, so pixels are clipped one by one before Put, which
        // does not check.
        if (dy < 0 || dy >= cv.h) continue;
        for (int x = 0; x < img.width(); ++x) {
            int dx = x0 + x;
            if (dx < 0 || dx >= cv.w) continue;
            Color col = img.At(x, y).ToColor();
            float cov = opacity * (mask ? (*mask)[static_cast<size_t>(dy) * cv.w + dx] : 1.f);
            cv.Put(dx, dy, col, cov, s.blend);
        }
    }
}

// Must pass before anything is allocated, because the canvas, the masks and the layers all take
// their size from these numbers. Finiteness is tested separately since a NaN is never <= 0 and
// would slip past the sign tests.
bool CheckNumbers(const ArtDesc& d, std::string& error) {
    if (!Finite(d.width) || !Finite(d.height) || !Finite(d.scale) || d.width <= 0 || d.height <= 0 ||
        d.scale <= 0) {
        error = "sprite size and scale must be positive numbers";
        return false;
    }
    if (d.rasterWidth() > ArtLimits::kMaxRasterSide || d.rasterHeight() > ArtLimits::kMaxRasterSide) {
        error = "sprite is larger than " + std::to_string(ArtLimits::kMaxRasterSide) + " pixels";
        return false;
    }
    if (!Finite(d.pixelsPerUnit) || d.pixelsPerUnit <= 0) {
        error = "pixelsPerUnit must be positive";
        return false;
    }
    return true;
}

// A NaN distance yields NaN coverage, which passes the "<= 0" early exits and would be written
// into pixels. A new geometric field that feeds the distance functions belongs in this list too.
bool PrimFinite(const ArtPrim& p) {
    const ArtShape& s = p.shape;
    float v[] = {s.pos.x,
                 s.pos.y,
                 s.c.x,
                 s.c.y,
                 s.w,
                 s.h,
                 s.r,
                 s.width,
                 s.from,
                 s.to,
                 s.a.x,
                 s.a.y,
                 s.b.x,
                 s.b.y,
                 p.toLocal.m00,
                 p.toLocal.m01,
                 p.toLocal.m10,
                 p.toLocal.m11,
                 p.toLocal.tx,
                 p.toLocal.ty,
                 s.soft,
                 s.outlineWidth,
                 s.shadow.offset.x,
                 s.shadow.offset.y,
                 s.shadow.blur};
    for (float f : v)
        if (!Finite(f)) return false;
    for (Vec2 q : p.poly)
        if (!Finite(q.x) || !Finite(q.y)) return false;
    for (Vec2 q : s.points)
        if (!Finite(q.x) || !Finite(q.y)) return false;
    return true;
}

}  // namespace

bool ArtRasterizer::Rasterize(const ArtDesc& desc, PixelBuffer& out, std::string& error) {
    // Emptied first, so after a failure the caller holds a zero-sized image rather than an old or
    // half-painted one.
    out.Resize(0, 0);
    if (!CheckNumbers(desc, error)) return false;
    ArtFlatResult flat;
    if (!FlattenArt(desc, flat, error)) return false;
    Canvas cv;
    cv.w = desc.rasterWidth();
    cv.h = desc.rasterHeight();
    cv.scale = desc.scale;
    const size_t count = static_cast<size_t>(cv.w) * cv.h;
    cv.px.assign(count, Px{0, 0, 0, 0});
    // Masks are not swapped with layers: a slot keeps its contents across layer boundaries.
    cv.masks.assign(flat.maskCount, std::vector<float>(count, 0.f));
    // Layers in progress: the canvas below each open layer waits here.
    std::vector<std::vector<Px>> below;
    for (const ArtPrim& p : flat.prims) {
        // Painting continues on a fresh transparent canvas. Each begin needs its end before the
        // list runs out, because the output is read from cv.px alone.
        if (p.op == ArtPrim::Op::LayerBegin) {
            below.push_back(std::move(cv.px));
            cv.px.assign(count, Px{0, 0, 0, 0});
            continue;
        }
        if (p.op == ArtPrim::Op::LayerEnd) {
            // An end without an open layer is ignored, as there is no canvas to return to.
            if (below.empty()) continue;
            std::vector<Px> layer = std::move(cv.px);
            cv.px = std::move(below.back());
            below.pop_back();
            // Opacity and blend mode come from the end marker and apply to the finished layer, so
            // overlapping shapes inside a half-transparent group do not show through each other.
            float k = std::clamp(p.shape.opacity, 0.f, 1.f);
            for (size_t i = 0; i < count; ++i) {
                const Px& l = layer[i];
                if (l.a <= 0.f) continue;
                cv.PutPremul(static_cast<int>(i % cv.w), static_cast<int>(i / cv.w),
                             {l.r * k, l.g * k, l.b * k, l.a * k}, p.shape.blend);
            }
            continue;
        }
        if (!PrimFinite(p)) {
            error = "shape '" + p.shape.id + "' has a number that is not finite";
            return false;
        }
        if (p.shape.kind == ArtShapeKind::Label)
            PaintLabel(p, cv);
        else
            PaintPrim(desc, p, cv);
    }
    out.Resize(cv.w, cv.h);
    for (int y = 0; y < cv.h; ++y) {
        for (int x = 0; x < cv.w; ++x) {
            const Px& s = cv.px[static_cast<size_t>(y) * cv.w + x];
            // Nearly transparent pixels are skipped, which also keeps the division by alpha away
            // from zero.
            if (s.a <= 1e-5f) continue;
            float inv = 1.f / s.a;
            // Back to straight alpha: a premultiplied red of 0.25 at alpha 0.5 is stored as red
            // 0.5, alpha 0.5.
            out.Set(x, y, Rgba8::FromColor({s.r * inv, s.g * inv, s.b * inv, s.a}));
        }
    }
    return true;
}

}  // namespace engine
