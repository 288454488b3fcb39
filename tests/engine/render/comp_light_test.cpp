/*
 * Renders small scenes and compares pixels read back from them with colours worked out by hand,
 * covering global and point lights, unlit renderers, lines, overlays and screenshots. Most tests
 * go through Scene2D: add objects, set the light, call Frame, then look up a world point with At
 * and compare it with Near. The global light level is static state, which Scene2D sets to 1 on
 * construction and destruction so that one test's darkness does not reach the next. The last test
 * builds its own engine with a window instead.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/backend/render_backend.h"
#include "engine/render/light2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/overlay_drawer.h"
#include "engine/render/render_system.h"
#include "tests/engine/render/comp_render_fixture.h"

using namespace engine;
using rendertest::Near;
using rendertest::Scene2D;

namespace {

// Paints a white box in the top-left corner of the canvas, as an interface would.
class BoxOverlay : public IOverlayDrawer {
public:
    // The box is given in canvas pixels with y from the top, so pixel (10, 10) is its middle. The
    // counter lets a test see whether the drawer is still being called.
    void DrawOverlay(RenderBackend& b) override {
        ++calls;
        b.SubmitFillRect({0, 0, 20, 20}, Color::White(), {kOverlaySortLayer, 0});
    }
    int calls = 0;
};

class Lighting : public ::testing::Test {
protected:
    // Runs after the member s is constructed, which matters because the sprite is registered in
    // the library of the running engine.
    void SetUp() override { Scene2D::DefineSquare("t_white", Color::White()); }
    Scene2D s;
};

TEST_F(Lighting, GlobalLightDarkensTheWorldButNotTheOverlay) {
    BoxOverlay ui;
    RenderSystem::Current()->AddOverlayDrawer(&ui);
    s.camera().backgroundColor = Color{0, 0, 1, 1};
    s.AddSprite("t_white", {0, 0});
    SceneObject* lamp = CreateObject("Global Light");
    auto* light = lamp->AddComponent<Light2D>();
    light->intensity = 0.5f;
    PixelBuffer px = s.Frame();
    // White at half intensity is 255 * 0.5 = 127.5, so 128 is expected with a tolerance of 2 for
    // rounding.
    EXPECT_TRUE(Near(s.At(px, {0, 0}), Rgba8{128, 128, 128, 255}, 2));
    EXPECT_TRUE(Near(px.At(10, 10), Rgba8{255, 255, 255, 255})) << "the interface is not darkened";
    // Canvas (100, 150) is world (-3.3, -3.3), clear of both the unit sprite at the origin and the
    // overlay box.
    EXPECT_TRUE(Near(px.At(100, 150), Rgba8{0, 0, 128, 255}, 2)) << "the background is part of the world";
    // The weather code sets the level through the static, which writes to the live light.
    Light2D::SetGlobalIntensity(0.03f);
    EXPECT_FLOAT_EQ(light->intensity, 0.03f);
    px = s.Frame();
    // 255 * 0.03 = 7.65, which rounds to 8.
    EXPECT_TRUE(Near(s.At(px, {0, 0}), Rgba8{8, 8, 8, 255}, 2));
    EXPECT_TRUE(Near(px.At(10, 10), Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(ui.calls, 2);
    // The drawer is a local registered by address, while the render system outlives this test
    // body, so it has to be removed before returning. The extra frame shows that the count stays
    // at 2.
    RenderSystem::Current()->RemoveOverlayDrawer(&ui);
    s.Frame();
    EXPECT_EQ(ui.calls, 2);
}

TEST_F(Lighting, WithoutAGlobalLightTheFallbackLevelApplies) {
    s.AddSprite("t_white", {0, 0});
    // No Light2D exists in this scene, so the static itself has to hold the level: 255 * 0.25 =
    // 63.75, about 64.
    Light2D::SetGlobalIntensity(0.25f);
    EXPECT_FLOAT_EQ(Light2D::GlobalIntensity(), 0.25f);
    EXPECT_TRUE(Near(s.At(s.Frame(), {0, 0}), Rgba8{64, 64, 64, 255}, 2));
    Light2D::SetGlobalIntensity(-3);  // nonsense is drawn as darkness, not as a crash
    EXPECT_TRUE(Near(s.At(s.Frame(), {0, 0}), Rgba8{0, 0, 0, 255}));
}

TEST_F(Lighting, UnlitRenderersAndNearbyPointLightsStayBright) {
    Light2D::SetGlobalIntensity(0.1f);
    SpriteRenderer* glow = s.AddSprite("t_white", {-4, 0});
    glow->unlit = true;
    s.AddSprite("t_white", {0, 0});  // next to the lamp
    s.AddSprite("t_white", {4, 0});  // out of its reach
    SceneObject* lampObj = CreateObject("lamp");
    // From x 0.5 the sprite at 0 is half a unit away, within the inner radius, and the one at 4 is
    // 3.5 away, beyond the outer radius of 3.
    lampObj->transform().SetPosition({0.5f, 0, 0});
    auto* lamp = lampObj->AddComponent<Light2D>();
    // A new Light2D acts as the global light, as the first test relies on, so the type must be
    // changed here.
    lamp->lightType = Light2DType::Point;
    lamp->intensity = 1;
    lamp->innerRadius = 1;
    lamp->outerRadius = 3;
    PixelBuffer px = s.Frame();
    EXPECT_TRUE(Near(s.At(px, {-4, 0}), Rgba8{255, 255, 255, 255}));
    // The lamp and the global level add up to 1.1, and the result is capped at full white.
    EXPECT_TRUE(Near(s.At(px, {0, 0}), Rgba8{255, 255, 255, 255})) << "inside the inner radius";
    EXPECT_TRUE(Near(s.At(px, {4, 0}), Rgba8{26, 26, 26, 255}, 2));
    EXPECT_FLOAT_EQ(Light2D::GlobalIntensity(), 0.1f) << "a point light is not the global one";
    // The point is 2 units from the lamp, midway between radii 1 and 3. The expected share is 0.25
    // = 0.5 * 0.5, so the falloff is squared rather than linear, and the global 0.1 is added on
    // top.
    EXPECT_NEAR(Light2D::BrightnessAt({2.5f, 0}), 0.1f + 0.25f, 1e-4) << "halfway through the falloff";
}

TEST_F(Lighting, LinesAreDrawnAsQuadsInTheirColourAndDarkenedLikeSprites) {
    SceneObject* o = CreateObject("line");
    o->transform().SetPosition({0, 2, 0});
    auto* line = o->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    // With the object at (0, 2) the world points are (-3, 2), (0, 2) and (0, -1): a horizontal
    // run, then a right-angle turn downwards.
    line->positions = {{-3, 0, 0}, {0, 0, 0}, {0, -3, 0}};
    line->SetWidth(0.5f);
    line->SetColor(Color{1, 1, 0, 1});
    PixelBuffer px = s.Frame();
    EXPECT_TRUE(Near(s.At(px, {-1.5f, 2}), Rgba8{255, 255, 0, 255})) << "local points follow the object";
    // The line reaches 0.25 either side of its centre, up to y 2.25, so 2.2 is inside and 2.4 is
    // outside.
    EXPECT_TRUE(Near(s.At(px, {-1.5f, 2.2f}), Rgba8{255, 255, 0, 255})) << "half a width above the line";
    EXPECT_TRUE(Near(s.At(px, {-1.5f, 2.4f}), Rgba8{0, 0, 0, 255}));
    EXPECT_TRUE(Near(s.At(px, {0, 0.5f}), Rgba8{255, 255, 0, 255})) << "second segment goes down";
    // This point is past the end of both segments' plain quads, so it is filled only if the corner
    // itself is covered.
    EXPECT_TRUE(Near(s.At(px, {0.15f, 2.15f}), Rgba8{255, 255, 0, 255})) << "the bend has no notch";
    Light2D::SetGlobalIntensity(0.5f);
    px = s.Frame();
    EXPECT_TRUE(Near(s.At(px, {-1.5f, 2}), Rgba8{128, 128, 0, 255}, 2));
    line->unlit = true;
    line->startColor = Color{1, 0, 0, 1};
    line->endColor = Color{0, 0, 1, 1};
    px = s.Frame();
    // The samples lie 0.5 and 5.5 units along a path of 6, close enough to the ends for one colour
    // to dominate.
    Rgba8 first = s.At(px, {-2.5f, 2}), last = s.At(px, {0, -0.5f});
    EXPECT_GT(first.r, first.b) << "the start is red";
    EXPECT_GT(last.b, last.r) << "the end is blue";
}

TEST_F(Lighting, HeadlessScreenshotHoldsTheColoursOfALitAndAnUnlitCell) {
    Scene2D::DefineSquare("t_cell", Color{0.4f, 0.8f, 0.2f, 1});
    SpriteRenderer* lit = s.AddSprite("t_cell", {-3, 0});
    SpriteRenderer* unlit = s.AddSprite("t_cell", {3, 0});
    unlit->unlit = true;
    lit->transform().SetLocalScale({3, 3, 1});
    unlit->transform().SetLocalScale({3, 3, 1});
    Light2D::SetGlobalIntensity(0.5f);
    // A frame must be drawn first, since there is nothing to save before one exists.
    s.Frame();
    std::string path = (std::filesystem::temp_directory_path() / "lw_comp_screenshot.png").string();
    // Removes a file left by an earlier run, so the image loaded below can only come from this
    // save.
    std::remove(path.c_str());
    ASSERT_TRUE(RenderSystem::Current()->SaveScreenshot(path));
    SDL_Surface* img = IMG_Load(path.c_str());
    ASSERT_NE(img, nullptr) << IMG_GetError();
    PixelBuffer png;
    ASSERT_TRUE(png.CopyFromSurface(img));
    SDL_FreeSurface(img);
    std::remove(path.c_str());
    ASSERT_EQ(png.width(), Scene2D::kWidth);
    ASSERT_EQ(png.height(), Scene2D::kHeight);
    // The authored colour is (102, 204, 51) in bytes; half of it is (51, 102, 25.5).
    EXPECT_TRUE(Near(s.At(png, {-3, 0}), Rgba8{51, 102, 26, 255}, 2)) << "lit cell at half light";
    EXPECT_TRUE(Near(s.At(png, {3, 0}), Rgba8{102, 204, 51, 255}, 2)) << "unlit cell as authored";
}

TEST(RenderSystemTest, NoFrameNoScreenshotAndDrawingCanBeSwitchedOff) {
    Scene2D s;
    RenderSystem* rs = RenderSystem::Current();
    ASSERT_NE(rs, nullptr);
    EXPECT_FALSE(rs->SaveScreenshot("/nonexistent/never.png"));
    rs->SetDrawingEnabled(false);
    s.engine().Step(3);
    // The engine still steps while drawing is off, but those three frames are neither counted nor
    // made up later: the total below is exactly 2.
    EXPECT_EQ(rs->framesDrawn(), 0u);
    rs->SetDrawingEnabled(true);
    s.engine().Step(2);
    EXPECT_EQ(rs->framesDrawn(), 2u);
    // Frames exist by now, so the missing directory is what makes this save fail.
    EXPECT_FALSE(rs->SaveScreenshot("/nonexistent-dir/x.png")) << "an unwritable path is a failure";
}

}  // namespace

namespace {

TEST(RenderSystemWindow, AWindowScreenshotCapturesTheSceneWithItsLetterbox) {
    engine::EngineConfig config;
    config.headless = false;  // the dummy video driver gives a window without a display
    config.width = 320;
    config.height = 180;
    engine::Engine e(config);
    engine::RenderSystem* rs = engine::RenderSystem::Current();
    ASSERT_NE(rs, nullptr);
    if (!rs->backend()) GTEST_SKIP() << "no window available here";
    engine::SceneObject* cam = engine::CreateObject("cam");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->backgroundColor = engine::Color{0, 1, 0, 1};
    e.Frame(1.f / 60);
    engine::PixelBuffer px;
    ASSERT_TRUE(rs->ReadFrame(px));
    ASSERT_FALSE(px.empty());
    // The centre is sampled, using the size of the frame read back, because bars may cover the
    // edges when the window's shape differs from the canvas.
    EXPECT_TRUE(rendertest::Near(px.At(px.width() / 2, px.height() / 2), engine::Rgba8{0, 255, 0, 255}));
    std::string path = (std::filesystem::temp_directory_path() / "lw_comp_window.png").string();
    EXPECT_TRUE(rs->SaveScreenshot(path));
    SDL_Surface* img = IMG_Load(path.c_str());
    ASSERT_NE(img, nullptr);
    SDL_FreeSurface(img);
    std::remove(path.c_str());
}

}  // namespace
