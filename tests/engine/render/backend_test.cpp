/*
 * Draws small frames and reads pixels back to check the render backend. A frame runs from
 * BeginFrame through Submit calls to EndFrame; submissions are queued, sorted by layer, order and
 * arrival, and carry the clip that was active when they were made. Textures belong to the backend
 * that created them, and several tests cover what happens when the two part ways. Further tests
 * cover free geometry, radial fills, frame capture, steady-state allocation, sprite placement and
 * the letter-boxed window.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/render/art/sprite.h"
#include "engine/render/backend/render_backend.h"
#include "tests/support/allocation_count.h"

namespace engine {

using testsupport::CountAllocations;

namespace {

// The default of 64 x 36 is what probe coordinates in most tests assume. Failure is only recorded
// here, so a null result would reach the test that asked.
std::unique_ptr<RenderBackend> Headless(int w = 64, int h = 36) {
    BackendConfig c;
    c.headless = true;
    c.logicalWidth = w;
    c.logicalHeight = h;
    auto b = RenderBackend::Create(c);
    EXPECT_NE(b, nullptr);
    return b;
}

// With one flat colour it does not matter how a stretched texture is sampled, so probes can
// compare exact values.
PixelBuffer Solid(int w, int h, Rgba8 px) {
    PixelBuffer p(w, h);
    p.Fill(px);
    return p;
}

const Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// Reads the whole frame back for one pixel, which is fine for a few probes; tests with many probes
// keep one buffer instead. Call it after EndFrame, since queued draws are not in the picture
// before that.
Rgba8 PixelAt(RenderBackend& b, int x, int y) {
    PixelBuffer px;
    EXPECT_TRUE(b.ReadPixels(px));
    return px.At(x, y);
}

// Keeps the address of the texture, so pass one that lives on, not a temporary. Tint, light, flip
// and angle stay at their defaults for the caller to change.
SpriteDraw Quad(const Texture& t, ScreenRect dst, int16_t layer, int32_t order) {
    SpriteDraw d;
    d.texture = &t;
    d.dst = dst;
    d.sort = {layer, order};
    return d;
}

TEST(Backend, HeadlessClearsAndReadsBack) {
    auto b = Headless();
    b->BeginFrame({1, 0, 0, 1});
    b->EndFrame();
    PixelBuffer px;
    ASSERT_TRUE(b->ReadPixels(px));
    EXPECT_EQ(px.width(), 64);
    EXPECT_EQ(px.height(), 36);
    // The first and the last pixel together show that the clear reaches the full canvas.
    EXPECT_EQ(px.At(0, 0), kRed);
    EXPECT_EQ(px.At(63, 35), kRed);
}

// Two sort keys and the expected winner. The quads overlap only in part, so the loser's presence
// can be checked as well.
struct OrderCase {
    const char* what;
    DrawSort first, second;  // both quads cover the probe pixel; `first` is submitted first
    bool secondOnTop;
};

// The layer decides first, then the order within it, and equal keys keep the order of submission.
// That last rule needs a stable sort, and the second row would fail without it.
TEST(Backend, SubmissionsDrawInLayerThenOrderThenSubmissionOrder) {
    const OrderCase cases[] = {
        {"higher order on top", {0, 5}, {0, 1}, false},
        {"same layer and order: later on top", {0, 3}, {0, 3}, true},
        {"layer beats order", {1, -100}, {0, 100}, false},
        {"negative layers sort below", {-2, 0}, {-5, 50}, false},
        {"negative order below zero", {0, 0}, {0, -1}, false},
        {"lower first, higher second", {0, -7}, {0, 7}, true},
    };
    auto b = Headless();
    Texture red = b->CreateTexture(Solid(4, 4, kRed));
    Texture blue = b->CreateTexture(Solid(4, 4, kBlue));
    for (const OrderCase& c : cases) {
        b->BeginFrame();
        b->SubmitSprite(Quad(red, {10, 10, 20, 20}, c.first.layer, c.first.order));
        b->SubmitSprite(Quad(blue, {15, 5, 20, 20}, c.second.layer, c.second.order));
        b->EndFrame();
        // Red covers x and y from 10 to 30, blue covers x 15 to 35 and y 5 to 25, so (20, 15) lies
        // in both.
        EXPECT_EQ(PixelAt(*b, 20, 15), c.secondOnTop ? kBlue : kRed) << c.what;
        EXPECT_EQ(PixelAt(*b, 12, 25), kRed) << c.what;  // only the first covers this
    }
}

TEST(Backend, RectsAndLinesSortWithSprites) {
    auto b = Headless();
    Texture red = b->CreateTexture(Solid(4, 4, kRed));
    b->BeginFrame();
    // Submitted in the order 2, 1, 3, so the right picture proves that different kinds of command
    // share one sorted queue.
    b->SubmitFillRect({0, 0, 64, 36}, {0, 1, 0, 1}, {0, 2});
    b->SubmitSprite(Quad(red, {0, 0, 32, 36}, 0, 1));  // below the green fill
    b->SubmitLine({0, 30}, {63, 30}, {0, 0, 1, 1}, {0, 3}, 3.f);
    b->EndFrame();
    EXPECT_EQ(PixelAt(*b, 10, 10), kGreen);
    EXPECT_EQ(PixelAt(*b, 40, 30), kBlue);
    // The red sprite is fully hidden by the green fill yet still counted, so the number reflects
    // commands and not visible results.
    EXPECT_EQ(b->lastFrameDrawn(), 3u);
}

TEST(Backend, ClipLimitsLaterSubmissionsAndNestsByIntersection) {
    auto b = Headless();
    b->BeginFrame();
    // The clip is popped before EndFrame does the drawing, so each submission has to take its own
    // copy of the clip along.
    b->PushClip({10, 10, 20, 10});
    b->SubmitFillRect({0, 0, 64, 36}, {1, 0, 0, 1}, {});
    b->PushClip({20, 0, 40, 36});  // intersects to x 20..30
    b->SubmitFillRect({0, 0, 64, 36}, {0, 0, 1, 1}, {0, 1});
    b->PopClip();
    b->PopClip();
    // An empty clip must not be confused with having no clip, which would paint the whole canvas
    // white.
    b->PushClip({0, 0, 0, 0});  // empty: nothing at all
    b->SubmitFillRect({0, 0, 64, 36}, {1, 1, 1, 1}, {0, 9});
    b->PopClip();
    b->EndFrame();
    PixelBuffer px;
    ASSERT_TRUE(b->ReadPixels(px));
    // BeginFrame without a colour clears to opaque black, which later tests use as their
    // background.
    EXPECT_EQ(px.At(5, 5), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(px.At(12, 12), kRed);
    EXPECT_EQ(px.At(25, 12), kBlue);
    EXPECT_EQ(px.At(40, 12), (Rgba8{0, 0, 0, 255}));
    // Below the first clip, which ends at y = 20, although x = 25 is inside both. The inner clip
    // reaches down to 36 and must not widen the outer one.
    EXPECT_EQ(px.At(25, 25), (Rgba8{0, 0, 0, 255}));
}

TEST(Backend, TintAlphaAndLightModulateTheTexture) {
    auto b = Headless();
    Texture white = b->CreateTexture(Solid(4, 4, kWhite));
    b->BeginFrame({0, 0, 0, 1});
    // One draw is changed and submitted three times before the frame ends, which works only if
    // each submission copies its values.
    SpriteDraw d = Quad(white, {0, 0, 16, 16}, 0, 0);
    d.tint = {1, 0, 0, 1};
    b->SubmitSprite(d);
    d.dst = {20, 0, 16, 16};
    d.tint = {1, 1, 1, 1};
    d.light = 0.5f;
    b->SubmitSprite(d);
    d.dst = {40, 0, 16, 16};
    d.light = 1.f;
    d.tint = {1, 1, 1, 0.5f};
    b->SubmitSprite(d);
    b->EndFrame();
    EXPECT_EQ(PixelAt(*b, 8, 8), kRed);
    // Light 0.5 scales the colour of white to about 128 while it stays opaque. The next probe
    // reaches the same value differently: alpha 0.5 mixes white with the black background.
    Rgba8 dim = PixelAt(*b, 28, 8);
    EXPECT_NEAR(dim.r, 128, 3);
    EXPECT_NEAR(dim.g, 128, 3);
    Rgba8 half = PixelAt(*b, 48, 8);
    EXPECT_NEAR(half.r, 128, 3);
}

TEST(Backend, FlipAndRotationTurnTheImage) {
    auto b = Headless();
    // Red on the left and blue on the right, so one probe in the left half tells whether the image
    // was turned round.
    PixelBuffer split(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            split.Set(x, y, x < 4 ? kRed : kBlue);
    Texture t = b->CreateTexture(split);
    struct Case {
        const char* what;
        bool flip;
        float angle;
        Rgba8 left;
    } cases[] = {{"plain", false, 0, kRed}, {"flipped", true, 0, kBlue}, {"half turn", false, 180, kBlue}};
    for (const Case& c : cases) {
        b->BeginFrame();
        SpriteDraw d = Quad(t, {16, 2, 32, 32}, 0, 0);
        d.flipX = c.flip;
        d.angle = c.angle;
        // The centre is relative to the target rectangle. {16, 16} is the middle of the 32 px
        // square, so a half turn swaps the halves and leaves the square where it was.
        d.center = {16, 16};
        b->SubmitSprite(d);
        b->EndFrame();
        EXPECT_EQ(PixelAt(*b, 20, 18), c.left) << c.what;
    }
}

TEST(Backend, SlicedDrawKeepsBorderThickness) {
    auto b = Headless(64, 64);
    PixelBuffer img = Solid(12, 12, kRed);
    for (int y = 3; y < 9; ++y)
        for (int x = 3; x < 9; ++x)
            img.Set(x, y, kBlue);
    Texture t = b->CreateTexture(img);
    b->BeginFrame();
    // Stretching the whole 12 px image to 60 px would make the border 15 px wide, and the probe at
    // x = 4 would be red. Sliced, the border keeps its 3 px and the centre takes up the rest.
    b->SubmitSliced(Quad(t, {0, 0, 60, 40}, 0, 0), {3, 3, 3, 3});
    b->EndFrame();
    EXPECT_EQ(PixelAt(*b, 1, 20), kRed);   // left border, 3 px wide
    EXPECT_EQ(PixelAt(*b, 4, 20), kBlue);  // stretched centre right after it
    EXPECT_EQ(PixelAt(*b, 58, 20), kRed);
    // Row 38 lies in the bottom border, which covers rows 37 to 39 of the 40 px height.
    EXPECT_EQ(PixelAt(*b, 30, 38), kRed);
    EXPECT_EQ(PixelAt(*b, 30, 20), kBlue);
}

TEST(Backend, SavePngWritesTheFrame) {
    auto b = Headless(40, 20);
    b->BeginFrame({0, 0, 1, 1});
    b->SubmitFillRect({0, 0, 10, 20}, {1, 0, 0, 1}, {});
    b->EndFrame();
    std::string path = (std::filesystem::temp_directory_path() / "lw_backend_test.png").string();
    ASSERT_TRUE(b->SavePng(path));
    // Loaded with SDL_image and not through the backend, so the file itself is checked, including
    // its size and which side is which.
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    PixelBuffer back;
    ASSERT_TRUE(back.CopyFromSurface(s));
    SDL_FreeSurface(s);
    std::filesystem::remove(path);
    EXPECT_EQ(back.width(), 40);
    EXPECT_EQ(back.At(2, 2), kRed);
    EXPECT_EQ(back.At(30, 10), kBlue);
    // A folder that does not exist has to give false instead of a silent loss.
    EXPECT_FALSE(b->SavePng("/nonexistent-dir/x.png"));
}

// Destroying a backend takes its textures' SDL objects with it, so a Texture left behind must
// notice and neither hand out the old pointer nor free it again when it is destroyed.
TEST(Backend, TexturesOutlivingTheirBackendAreHarmless) {
    Texture t;
    {
        auto b = Headless();
        // Moved into a variable outside the block, so the texture is still there after the backend
        // goes at the closing brace.
        t = b->CreateTexture(Solid(4, 4, kRed));
        EXPECT_TRUE(t.valid());
    }
    EXPECT_FALSE(t.valid());
    EXPECT_EQ(t.sdl(), nullptr);
    // A texture from another backend is not drawn.
    auto a = Headless(), other = Headless();
    Texture foreign = other->CreateTexture(Solid(4, 4, kRed));
    a->BeginFrame();
    a->SubmitSprite(Quad(foreign, {0, 0, 10, 10}, 0, 0));
    // Refused at submission, so it never enters the queue: an SDL texture can only be drawn by the
    // renderer that made it.
    EXPECT_EQ(a->submittedCount(), 0u);
    a->EndFrame();
}

TEST(Backend, TextureReleasedMidFrameIsStillDrawnSafely) {
    auto b = Headless();
    // Held by pointer so the test can destroy it at a chosen moment between submission and
    // drawing.
    auto t = std::make_unique<Texture>(b->CreateTexture(Solid(4, 4, kGreen)));
    b->BeginFrame();
    b->SubmitSprite(Quad(*t, {0, 0, 10, 10}, 0, 0));
    t.reset();  // the queued command still names it; the backend frees it after the frame
    b->EndFrame();
    EXPECT_EQ(PixelAt(*b, 5, 5), kGreen);
}

// Queues and scratch buffers may grow during the first frames but must then be reused, so that
// drawing causes no allocation in a running game.
TEST(Backend, SteadyFramesOfTwoThousandSpritesAllocateNothing) {
    BackendConfig c;
    c.logicalWidth = 320;
    c.logicalHeight = 180;
    auto b = RenderBackend::Create(c);
    ASSERT_NE(b, nullptr);
    Texture t = b->CreateTexture(Solid(16, 16, kRed));
    PixelBuffer capture;
    auto frame = [&] {
        b->BeginFrame();
        for (int i = 0; i < 2000; ++i) {
            // Orders count down while layers alternate, so the sort gets real work instead of
            // input that is already in place.
            SpriteDraw d = Quad(t, {static_cast<float>(i % 300), static_cast<float>(i % 170), 8, 8},
                                static_cast<int16_t>(i % 3), 2000 - i);
            // A few turned and flipped sprites, so that the rotated path is measured along with
            // the plain one.
            if (i % 100 == 0) {
                d.angle = 30;
                d.flipX = true;
            }
            b->SubmitSprite(d);
        }
        b->SubmitFillRect({0, 0, 10, 10}, {0, 0, 0, 0.5f}, {5, 0});
        b->PushClip({0, 0, 100, 100});
        b->SubmitLine({0, 0}, {50, 50}, {1, 1, 1, 1}, {5, 1}, 4);
        b->PopClip();
        // Corner-coloured quads, clipped lines and radial fills are included because they need
        // geometry buffers of their own.
        for (int i = 0; i < 50; ++i) {
            const Vec2 q[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
            const Color col[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
            b->SubmitQuad(q, col, {4, i});
            b->SubmitRadialFill(Quad(t, {40, 40, 30, 30}, 4, i), 0.3f + i * 0.01f);
        }
        // The capture buffer lives outside the lambda, so its storage can be reused from frame to
        // frame.
        b->EndFrame(&capture);
    };
    // The counter itself works.
    EXPECT_GT(CountAllocations([] {
                  std::vector<int> v;
                  v.resize(static_cast<size_t>(std::rand() % 5 + 10));
                  EXPECT_FALSE(v.empty());
              }),
              0);
    // Two warm-up frames let the buffers reach their final size before counting starts.
    frame();
    frame();
    // SDL allocates through its own functions and keeps its own count. That number is of blocks
    // still held, so comparing before and after shows that nothing piles up.
    int sdlBefore = SDL_GetNumAllocations();
    EXPECT_EQ(CountAllocations([&] {
                  for (int i = 0; i < 3; ++i)
                      frame();
              }),
              0);
    EXPECT_LE(SDL_GetNumAllocations(), sdlBefore);
    // 2000 sprites, 1 rectangle, 1 line, 50 quads and 50 radial fills make 2102. It confirms that
    // the measured frames really drew everything.
    EXPECT_EQ(b->lastFrameDrawn(), 2102u);
    EXPECT_EQ(capture.width(), 320);
}

TEST(Backend, QuadColoursEachCornerAndSortsWithTheRest) {
    auto b = Headless(64, 64);
    // Corners go clockwise from the top left, and the colours follow the same order.
    const Vec2 corners[4] = {{0, 0}, {64, 0}, {64, 64}, {0, 64}};
    const Color colors[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    b->BeginFrame();
    b->SubmitFillRect({0, 0, 64, 64}, {0, 0, 0, 1}, {0, 5});  // above the quad: hides it
    b->SubmitQuad(corners, colors, {0, 1});
    b->SubmitFillRect({0, 0, 8, 8}, {0, 0, 0, 1}, {0, 0});  // below the quad
    b->EndFrame();
    EXPECT_EQ(PixelAt(*b, 32, 32), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(b->lastFrameDrawn(), 3u);

    // A second frame with the quad alone, as the fill above hid it in the first.
    b->BeginFrame();
    b->SubmitQuad(corners, colors, {0, 1});
    b->EndFrame();
    PixelBuffer px;
    ASSERT_TRUE(b->ReadPixels(px));
    // Probes sit a pixel in from the corners, where a little of the neighbouring colours is
    // already mixed in, hence limits instead of exact values.
    EXPECT_GT(px.At(1, 1).r, 230);
    EXPECT_LT(px.At(1, 1).g, 25);
    EXPECT_GT(px.At(62, 1).g, 230);
    EXPECT_GT(px.At(62, 62).b, 230);
    EXPECT_LT(px.At(62, 62).r, 25);
    EXPECT_GT(px.At(1, 62).g, 230);  // white corner
    // Half way along the top edge red and green meet.
    EXPECT_NEAR(px.At(32, 1).r, 128, 12);
    EXPECT_NEAR(px.At(32, 1).g, 128, 12);
}

TEST(Backend, TexturedQuadSamplesTheGivenTexturePoints) {
    auto b = Headless(64, 32);
    PixelBuffer split(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            split.Set(x, y, x < 4 ? kRed : kBlue);
    Texture t = b->CreateTexture(split);
    const Vec2 corners[4] = {{0, 0}, {64, 0}, {64, 32}, {0, 32}};
    // Texture points run from 0 to 1 and pair up with the corners by index. The left corners take
    // x = 1, the texture's blue right side, so the picture comes out mirrored.
    const Vec2 mirrored[4] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    const Color white[4] = {Color::White(), Color::White(), Color::White(), {1, 1, 1, 1}};
    b->BeginFrame();
    b->SubmitTexturedQuad(t, corners, mirrored, white, {});
    b->EndFrame();
    EXPECT_EQ(PixelAt(*b, 4, 16), kBlue);
    EXPECT_EQ(PixelAt(*b, 60, 16), kRed);
}

// A faulty list is refused as a whole at submission, so neither part of it nor an invalid index
// reaches the renderer.
TEST(Backend, BadGeometryIsDroppedWhole) {
    auto b = Headless();
    auto other = Headless();
    Texture foreign = other->CreateTexture(Solid(4, 4, kRed));
    DrawVertex tri[3] = {
        {{0, 0}, Color::White(), {}}, {{30, 0}, Color::White(), {}}, {{0, 30}, Color::White(), {}}};
    // Three vertices allow the indices 0 to 2, so 3 is one too far. The other two lists hold a
    // negative index and a count that does not divide into triangles.
    const int outOfRange[3] = {0, 1, 3};
    const int negative[3] = {0, -1, 2};
    const int notThrees[4] = {0, 1, 2, 0};
    b->BeginFrame();
    b->SubmitGeometry(nullptr, tri, 3, outOfRange, 3, {});
    b->SubmitGeometry(nullptr, tri, 3, negative, 3, {});
    b->SubmitGeometry(nullptr, tri, 3, notThrees, 4, {});
    // Without indices the vertices themselves are taken in threes, and two do not make a triangle.
    b->SubmitGeometry(nullptr, tri, 2, nullptr, 0, {});
    b->SubmitGeometry(&foreign, tri, 3, nullptr, 0, {});
    b->SubmitGeometry(nullptr, nullptr, 3, nullptr, 0, {});
    DrawVertex nan[3] = {tri[0], tri[1], tri[2]};
    // One NaN coordinate is enough to spoil the triangle, although the other values are sound.
    nan[1].pos.x = std::nanf("");
    b->SubmitGeometry(nullptr, nan, 3, nullptr, 0, {});
    // Fully transparent geometry is valid but would change nothing, so it is not queued either.
    DrawVertex clear[3] = {tri[0], tri[1], tri[2]};
    for (DrawVertex& v : clear)
        v.color.a = 0;
    b->SubmitGeometry(nullptr, clear, 3, nullptr, 0, {});
    EXPECT_EQ(b->submittedCount(), 0u);
    // Uses the same vertices as the refused calls, which shows that those failed for their own
    // fault and not because of the triangle.
    b->SubmitGeometry(nullptr, tri, 3, nullptr, 0, {});  // the good one
    EXPECT_EQ(b->submittedCount(), 1u);
    b->EndFrame();
    EXPECT_EQ(PixelAt(*b, 5, 5), kWhite);
    // The triangle's long side runs where x + y = 30, so (28, 28) is outside it.
    EXPECT_EQ(PixelAt(*b, 28, 28), (Rgba8{0, 0, 0, 255}));
}

TEST(Backend, GeometryKeepsToTheClip) {
    auto b = Headless();
    const Vec2 corners[4] = {{0, 0}, {64, 0}, {64, 36}, {0, 36}};
    const Color green[4] = {{0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}};
    b->BeginFrame();
    // Quads are drawn as geometry and not as rectangles, so the clip is checked for them
    // separately.
    b->PushClip({0, 0, 20, 36});
    b->SubmitQuad(corners, green, {});
    b->PopClip();
    b->EndFrame();
    EXPECT_EQ(PixelAt(*b, 10, 10), kGreen);
    EXPECT_EQ(PixelAt(*b, 40, 10), (Rgba8{0, 0, 0, 255}));
}

// The start angle is in degrees clockwise from straight up, and the fraction is the part of a full
// turn. From 90 (right), three quarters clockwise cover bottom right, bottom left and top left.
// 450 is 360 + 90 and starts at the right again.
TEST(Backend, RadialFillSweepsFromItsStartAngle) {
    struct Case {
        const char* what;
        float fraction, start;
        bool clockwise;
        bool topLeft, topRight, bottomRight, bottomLeft;
    } cases[] = {
        {"quarter clockwise from up", 0.25f, 0, true, false, true, false, false},
        {"half clockwise from up", 0.5f, 0, true, false, true, true, false},
        {"quarter counter-clockwise", 0.25f, 0, false, true, false, false, false},
        {"three quarters from the right", 0.75f, 90, true, true, false, true, true},
        {"nothing", 0.f, 0, true, false, false, false, false},
        {"all", 1.f, 0, true, true, true, true, true},
        {"start past a full turn", 0.25f, 450, true, false, false, true, false},
    };
    auto b = Headless(64, 64);
    Texture white = b->CreateTexture(Solid(4, 4, kWhite));
    for (const Case& c : cases) {
        b->BeginFrame();
        b->SubmitRadialFill(Quad(white, {0, 0, 64, 64}, 0, 0), c.fraction, c.start, c.clockwise);
        b->EndFrame();
        PixelBuffer px;
        ASSERT_TRUE(b->ReadPixels(px));
        // Each probe is the centre of a quarter, 45 degrees away from the nearest sweep edge, so
        // edge smoothing cannot tip the result.
        auto lit = [&](int x, int y) { return px.At(x, y).r > 128; };
        EXPECT_EQ(lit(16, 16), c.topLeft) << c.what;
        EXPECT_EQ(lit(48, 16), c.topRight) << c.what;
        EXPECT_EQ(lit(48, 48), c.bottomRight) << c.what;
        EXPECT_EQ(lit(16, 48), c.bottomLeft) << c.what;
    }
}

TEST(Backend, RadialFillFollowsTheSpritesTurnAndTint) {
    auto b = Headless(64, 64);
    Texture white = b->CreateTexture(Solid(4, 4, kWhite));
    b->BeginFrame();
    SpriteDraw d = Quad(white, {0, 0, 64, 64}, 0, 0);
    d.angle = 90;  // a quarter clockwise: the swept top-right quarter lands bottom-right
    d.center = {32, 32};
    d.tint = {1, 0, 0, 1};
    // Uses the default start and direction, which sweep the top-right quarter before the turn. The
    // turn applies to the swept shape, so that quarter is empty afterwards.
    b->SubmitRadialFill(d, 0.25f);
    b->EndFrame();
    EXPECT_EQ(PixelAt(*b, 48, 48), kRed);
    EXPECT_EQ(PixelAt(*b, 48, 16), (Rgba8{0, 0, 0, 255}));
}

TEST(Backend, EndFrameCapturesTheFinishedFrame) {
    auto b = Headless(40, 20);
    b->BeginFrame({0, 0, 1, 1});
    b->SubmitFillRect({0, 0, 10, 20}, {1, 0, 0, 1}, {});
    PixelBuffer cap;
    // The capture is compared with a later read of the same frame, so the two ways of getting at
    // the pixels must agree on size, orientation and colour.
    ASSERT_TRUE(b->EndFrame(&cap));
    ASSERT_EQ(cap.width(), 40);
    EXPECT_EQ(cap.At(2, 2), kRed);
    EXPECT_EQ(cap.At(30, 10), kBlue);
    PixelBuffer later;
    ASSERT_TRUE(b->ReadPixels(later));
    EXPECT_EQ(cap.Difference(later), 0);
}

// World y points up and screen y points down, so a pivot at height 0 lies on the bottom edge of
// the target rectangle.
TEST(Sprite, MakeDrawPutsThePivotOnTheGivenPoint) {
    PixelBuffer px(40, 20);
    Sprite s("s", px, {0.25f, 0.f}, 20.f, {});  // 2 x 1 world units, held at the bottom, a quarter in
    EXPECT_FLOAT_EQ(s.worldSize().x, 2.f);
    SpriteDraw d = s.MakeDraw({100, 100}, 50.f);  // 50 screen px per unit: 100 x 50 on screen
    EXPECT_FLOAT_EQ(d.dst.w, 100.f);
    EXPECT_FLOAT_EQ(d.dst.h, 50.f);
    // The pivot is 0.25 * 100 = 25 px from the left, so the rectangle starts at 100 - 25 = 75.
    // Vertically the full 50 px lie above the point, giving 100 - 50 = 50.
    EXPECT_FLOAT_EQ(d.dst.x, 75.f);
    EXPECT_FLOAT_EQ(d.dst.y, 50.f);
    // The centre is the pivot measured from the rectangle's corner, so a rotated sprite turns
    // about the point it is held by.
    EXPECT_FLOAT_EQ(d.center.x, 25.f);
    EXPECT_FLOAT_EQ(d.center.y, 50.f);
    // A negative x scale becomes a flip and its size still widens the sprite: 2 * 100 = 200 px.
    // The mirrored pivot lies 0.75 * 200 = 150 px in.
    SpriteDraw m = s.MakeDraw({100, 100}, 50.f, {-2, 1}, 90);
    EXPECT_TRUE(m.flipX);
    EXPECT_FLOAT_EQ(m.dst.w, 200.f);
    EXPECT_FLOAT_EQ(m.dst.x, 100.f - 150.f);  // mirrored: the pivot is three quarters in
    EXPECT_FLOAT_EQ(m.angle, -90.f);          // world counter-clockwise is SDL's negative
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The dummy video driver gives a window with a software framebuffer, enough to check that the
// window target letter-boxes its canvas.
TEST(Backend, WindowTargetLetterBoxesTheCanvas) {
    // The 160 x 90 canvas fits the 200 x 90 window at scale 1, which leaves (200 - 160) / 2 = 20
    // px for each bar.
    BackendConfig c;
    c.headless = false;
    c.logicalWidth = 160;
    c.logicalHeight = 90;
    c.windowWidth = 200;  // wider than 16:9: bars left and right
    c.windowHeight = 90;
    c.vsync = false;
    auto b = RenderBackend::Create(c);
    // A machine without a usable video driver cannot create the window, which is skipped and not
    // counted as a failure.
    if (!b) GTEST_SKIP() << "no video driver";
    b->BeginFrame({0, 0, 0, 1});
    b->SubmitFillRect({0, 0, 160, 90}, {1, 0, 0, 1}, {});
    b->EndFrame();
    PixelBuffer px;
    ASSERT_TRUE(b->ReadPixels(px));
    // Reading back gives the window's size and not the canvas size, so probes here are in window
    // pixels and include the bars.
    ASSERT_EQ(px.width(), 200);
    EXPECT_EQ(px.At(100, 45), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(px.At(5, 45), (Rgba8{0, 0, 0, 255}));
    // Read before it is shown, the window's frame is the one just drawn.
    b->BeginFrame({0, 0, 0, 1});
    // Blue this time, so a read that returned the previous frame would show red.
    b->SubmitFillRect({0, 0, 160, 90}, {0, 0, 1, 1}, {});
    PixelBuffer cap;
    ASSERT_TRUE(b->EndFrame(&cap));
    ASSERT_EQ(cap.width(), 200);
    EXPECT_EQ(cap.At(100, 45), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(cap.At(5, 45), (Rgba8{0, 0, 0, 255}));
    // Undoes the letter-boxing: 100 - 20 = 80 across, and 45 stays as it is because there are no
    // bars above or below.
    Vec2 p = b->WindowToLogical(100, 45);
    EXPECT_NEAR(p.x, 80.f, 1.f);
    EXPECT_NEAR(p.y, 45.f, 1.f);
}

}  // namespace
}  // namespace engine
