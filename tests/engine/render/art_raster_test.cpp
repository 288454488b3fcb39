/*
 * Rasterises small descriptions and probes single pixels of the result. Most tests switch off
 * lighting and outlines so that a probe has one predictable value, and turn on just the feature
 * they examine. Coordinates are in pixels from the top left with y pointing down, and a shape
 * listed later paints over earlier ones. The last two tests separate descriptions that must be
 * refused from shapes that merely come out empty.
 */
#include <gtest/gtest.h>

#include "engine/render/art/art_rasterizer.h"

namespace engine {
namespace {

// Lighting changes fill colours across a shape, so it is turned off here to let tests compare
// exact colours. Outlines stay on unless a shape calls NoOutline.
ArtDesc Plain(float w, float h) {
    ArtDesc d("test", w, h);
    d.lit = false;
    return d;
}

// Success is checked with EXPECT, so a failing description is reported with its message and the
// test goes on with whatever is in the buffer.
PixelBuffer Raster(const ArtDesc& d) {
    PixelBuffer px;
    std::string error;
    EXPECT_TRUE(ArtRasterizer::Rasterize(d, px, error)) << error;
    return px;
}

const Color kRed{1, 0, 0, 1};

TEST(ArtRaster, FilledCircleHasFillInsideNothingOutsideAndPartialEdge) {
    ArtDesc d = Plain(64, 64);
    d.Add(ArtShape::Circle({32, 32}, 20, kRed).NoOutline());
    PixelBuffer px = Raster(d);
    ASSERT_EQ(px.width(), 64);
    EXPECT_EQ(px.At(32, 32), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(px.At(2, 2).a, 0);
    EXPECT_EQ(px.At(32, 60).a, 0);
    // Along the row through the centre the edge at x = 12 crosses pixel 11/12: some pixel
    // there must be neither empty nor full.
    int partial = 0;
    for (int x = 9; x <= 14; ++x) {
        uint8_t a = px.At(x, 32).a;
        if (a > 0 && a < 255) ++partial;
    }
    EXPECT_GE(partial, 1);
    // The covered area is close to the true area of the disc.
    double sum = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            sum += px.At(x, y).a / 255.0;
    // The true area is about 1257 px, and 12 px is roughly one percent of that. Summing alpha as a
    // fraction makes edge pixels count for the part they cover, so a disc that is too large or has
    // a wrongly weighted edge fails.
    EXPECT_NEAR(sum, 3.14159 * 20 * 20, 12.0);
}

TEST(ArtRaster, PixelAlignedRectIsExact) {
    ArtDesc d = Plain(16, 16);
    d.Add(ArtShape::Rect({4, 4}, 8, 6, kRed).NoOutline());
    PixelBuffer px = Raster(d);
    // Counting alpha above 0 would include any faint fringe, so exactly 48 means the edges on
    // whole pixels got no smoothing. The rectangle covers x 4 to 11 and y 4 to 9; its far edges at
    // 12 and 10 are exclusive.
    EXPECT_EQ(px.CountOpaque(0), 8 * 6);
    EXPECT_EQ(px.At(4, 4).a, 255);
    EXPECT_EQ(px.At(11, 9).a, 255);
    EXPECT_EQ(px.At(12, 9).a, 0);
    EXPECT_EQ(px.At(3, 4).a, 0);
}

TEST(ArtRaster, AutoOutlineIsDarkerThanFillAndSitsOutsideTheShape) {
    ArtDesc d = Plain(64, 64);
    d.outlineWidth = 4;
    d.Add(ArtShape::Circle({32, 32}, 16, Color{0.9f, 0.8f, 0.2f, 1}));
    PixelBuffer px = Raster(d);
    Rgba8 centre = px.At(32, 32);
    Rgba8 ring = px.At(32 + 18, 32);  // 2 px outside the fill edge, inside the 4 px outline
    EXPECT_GT(ring.a, 200);
    // Compared with half the fill's brightness, so the test does not fix the exact shade that the
    // outline derives from the fill.
    EXPECT_LT(ring.r + ring.g + ring.b, (centre.r + centre.g + centre.b) / 2);
    // The fill ends at 16 and the outline at 16 + 4 = 20, so 22 px from the centre is clear.
    EXPECT_EQ(px.At(32 + 22, 32).a, 0);
}

TEST(ArtRaster, LightMakesTopLeftBrighterThanBottomRight) {
    // Built without Plain, which leaves the light on.
    ArtDesc d("lit", 64, 64);
    d.Add(ArtShape::Circle({32, 32}, 24, Color{0.3f, 0.6f, 0.9f, 1}).NoOutline());
    PixelBuffer px = Raster(d);
    // The two probes mirror each other through the centre, each 20 px out and inside the radius of
    // 24, so a difference between them comes from the light and not from the edge.
    Rgba8 tl = px.At(20, 16), br = px.At(44, 48);
    EXPECT_GT(tl.r + tl.g + tl.b, br.r + br.g + br.b + 60);
}

TEST(ArtRaster, LinearGradientRunsBetweenItsColours) {
    ArtDesc d = Plain(10, 100);
    ArtShape r = ArtShape::Rect({0, 0}, 10, 100, kRed).NoOutline();
    // Without a direction the gradient runs from top to bottom. Row 1 has its centre at 1.5 of
    // 100, so red is about 251 and blue about 4; row 50 is half way, near 127 for both.
    r.fill = ArtPaint::Linear(Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
    d.Add(r);
    PixelBuffer px = Raster(d);
    EXPECT_GT(px.At(5, 1).r, 240);
    EXPECT_LT(px.At(5, 1).b, 15);
    EXPECT_GT(px.At(5, 98).b, 240);
    EXPECT_NEAR(px.At(5, 50).r, 127, 6);
}

TEST(ArtRaster, EraseCutsAHoleAndClipLimitsToAnEarlierShape) {
    ArtDesc d = Plain(64, 64);
    // The order of the three shapes matters: the body must come before the stripe that clips to
    // its id, and the erasing circle cuts what is already painted. The hole spans y 24 to 40 and
    // the stripe y 40 to 46, so the stripe does not fill the hole again.
    d.Add(ArtShape::Rect({8, 8}, 48, 48, kRed).NoOutline().Id("body"));
    d.Add(ArtShape::Circle({32, 32}, 8, kRed).NoOutline().Blend(ArtBlend::Erase));
    // A stripe wider than the body: clipped, nothing lands outside it.
    d.Add(ArtShape::Rect({0, 40}, 64, 6, Color{0, 1, 0, 1}).NoOutline().ClipTo("body"));
    PixelBuffer px = Raster(d);
    EXPECT_EQ(px.At(32, 32).a, 0);
    EXPECT_EQ(px.At(12, 12).a, 255);
    EXPECT_EQ(px.At(20, 42).g, 255);
    // Both probes lie on the stripe but outside the body, which spans x 8 to 56.
    EXPECT_EQ(px.At(2, 42).a, 0);
    EXPECT_EQ(px.At(61, 42).a, 0);
}

TEST(ArtRaster, ShadowFallsOffsetBelowTheShape) {
    ArtDesc d = Plain(64, 64);
    ArtShape s = ArtShape::Rect({16, 16}, 20, 20, kRed).NoOutline();
    s.shadow.enabled = true;
    // The shape covers 16 to 36 on both axes, so its shadow covers 24 to 44. Pixel (40, 40) is in
    // the shadow alone, with an alpha near 128 before the blur softens it.
    s.shadow.offset = {8, 8};
    s.shadow.blur = 1;
    s.shadow.color = {0, 0, 0, 0.5f};
    d.Add(s);
    PixelBuffer px = Raster(d);
    EXPECT_GT(px.At(40, 40).a, 60);  // shadow only
    EXPECT_LT(px.At(40, 40).r, 20);
    EXPECT_EQ(px.At(10, 10).a, 0);  // up-left of the shape stays clear
    EXPECT_EQ(px.At(20, 20), (Rgba8{255, 0, 0, 255}));
}

TEST(ArtRaster, GroupRotationTurnsChildrenAboutItsOrigin) {
    ArtDesc d = Plain(64, 64);
    // A bar pointing right from the centre, turned 90 degrees clockwise, points down.
    std::vector<ArtShape> kids{ArtShape::Rect({32, 30}, 24, 4, kRed).NoOutline()};
    // Children use canvas coordinates, and the group's point is what they turn about. The bar
    // covers x 32 to 56 and y 30 to 34; after the turn it covers x 30 to 34 and y 32 to 56.
    d.Add(ArtShape::Group({32, 32}, kids, 90));
    PixelBuffer px = Raster(d);
    EXPECT_GT(px.At(32, 50).a, 200);
    EXPECT_EQ(px.At(50, 32).a, 0);
}

// A broad check that each factory leads to real paint. The limit of 40 pixels is far below the
// area of these shapes, so it catches a kind that draws nothing, not one that draws wrongly.
TEST(ArtRaster, ShapesOfEveryKindPaintSomething) {
    std::vector<ArtShape> shapes{
        ArtShape::Rect({8, 8}, 30, 20, kRed, 6),
        ArtShape::Circle({32, 32}, 12, kRed),
        ArtShape::Ellipse({32, 32}, 20, 8, kRed),
        ArtShape::Polygon({{10, 50}, {32, 10}, {54, 50}}, kRed),
        ArtShape::Star({32, 32}, 20, 5, 0.45f, kRed),
        ArtShape::Line({{8, 8}, {56, 20}, {20, 56}}, 5, kRed),
        ArtShape::Arc({32, 32}, 18, 20, 160, 5, kRed),
        ArtShape::Ring({32, 32}, 18, 4, kRed),
        ArtShape::Capsule({16, 32}, {48, 32}, 8, kRed),
        ArtShape::Eyes({32, 32}, 20, 7, ArtEyeMood::Angry, {1, 0}),
        ArtShape::Mark(ArtMarkKind::Bolt, {32, 32}, 20, kRed),
        ArtShape::Mark(ArtMarkKind::Sparkle, {32, 32}, 20, kRed),
    };
    for (size_t i = 0; i < shapes.size(); ++i) {
        // Light and outline keep their defaults here, so they are run against each kind as well.
        ArtDesc d("kind", 64, 64);
        d.Add(shapes[i]);
        PixelBuffer px = Raster(d);
        EXPECT_GT(px.CountOpaque(16), 40) << "shape " << i;
    }
}

TEST(ArtRaster, ScaleChangesPixelsNotWorldSize) {
    ArtDesc d = Plain(40, 20);
    d.pixelsPerUnit = 20;
    d.Add(ArtShape::Rect({0, 0}, 40, 20, kRed).NoOutline());
    ArtDesc half = d;
    half.scale = 0.5f;
    PixelBuffer a = Raster(d), b = Raster(half);
    EXPECT_EQ(a.width(), 40);
    EXPECT_EQ(b.width(), 20);
    // At full scale 40 px / 20 per unit = 2 units. At half scale there are 20 px, and the raster
    // density falls to 10 per unit, so the size is still 2. Code that places sprites must use the
    // raster density, not the authored one.
    EXPECT_FLOAT_EQ(d.width / d.pixelsPerUnit, b.width() / half.rasterPixelsPerUnit());
}

// The description is held by value, so the blocks below can build it in a local and hand over a
// copy.
struct BadCase {
    const char* what;
    ArtDesc desc;
};

TEST(ArtRaster, RefusesBrokenDescriptionsWithoutPainting) {
    std::vector<BadCase> cases;
    cases.push_back({"zero size", ArtDesc("a", 0, 10)});
    cases.push_back({"huge", ArtDesc("b", 100000, 10)});
    {
        ArtDesc d("c", 10, 10);
        d.scale = -1;
        cases.push_back({"negative scale", d});
    }
    {
        ArtDesc d("d", 10, 10);
        // NaN compares false with any limit, so a plain "less than zero" check would let it
        // through.
        d.Add(ArtShape::Circle({5, 5}, std::nanf(""), kRed));
        cases.push_back({"nan radius", d});
    }
    {
        ArtDesc d("e", 10, 10);
        d.Add(ArtShape::Circle({5, 5}, 3, kRed).ClipTo("missing"));
        cases.push_back({"clip to unknown id", d});
    }
    {
        ArtShape g = ArtShape::Circle({5, 5}, 2, kRed);
        // Each pass wraps a copy of the previous shape, which leaves the circle 40 groups deep.
        // The rasteriser walks groups by nesting, so depth has to be limited.
        for (int i = 0; i < 40; ++i)
            g = ArtShape::Group({0, 0}, {g});
        ArtDesc d("f", 10, 10);
        d.Add(g);
        cases.push_back({"nesting", d});
    }
    for (const BadCase& c : cases) {
        PixelBuffer px;
        std::string error;
        EXPECT_FALSE(ArtRasterizer::Rasterize(c.desc, px, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // An empty buffer after a refusal means a caller cannot mistake half a picture for a
        // result.
        EXPECT_TRUE(px.empty()) << c.what;
    }
}

// Unlike the cases above, these are finite numbers that just enclose no area: radius 0, a polygon
// of two points, a negative width. Raster checks that they succeed, and the zero count shows that
// their outlines paint nothing either.
TEST(ArtRaster, DegenerateShapesPaintNothingButDoNotFail) {
    ArtDesc d = Plain(16, 16);
    d.Add(ArtShape::Circle({8, 8}, 0, kRed));
    d.Add(ArtShape::Polygon({{1, 1}, {2, 2}}, kRed));
    d.Add(ArtShape::Rect({1, 1}, -5, 4, kRed));
    PixelBuffer px = Raster(d);
    EXPECT_EQ(px.CountOpaque(0), 0);
}

}  // namespace
}  // namespace engine
