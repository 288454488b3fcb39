/*
 * Checks how points convert between window, screen, canvas and world space, which camera counts as
 * the main one, and how virtual cameras and noise move it. The tests construct an Engine before
 * creating objects, then either query the camera directly or step frames so that the rig can drive
 * it. Screen y grows upwards while window and canvas y grow downwards, which explains the flipped
 * expectations. The time scale is set through a static, so tests that change it put it back to 1.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/camera_noise.h"
#include "engine/render/render_canvas.h"
#include "engine/render/virtual_camera.h"

using namespace engine;

namespace {

// Sets only the canvas size; the other fields keep the EngineConfig defaults.
EngineConfig Canvas(int w, int h) {
    EngineConfig c;
    c.width = w;
    c.height = h;
    return c;
}

// Callers construct an Engine first and never delete the returned pointer. Passing mainTag as
// false leaves the object untagged, which the main-camera test needs to reach the fallback choice.
Camera* MakeCamera(const char* name, bool mainTag, Vec3 at = {0, 0, -10}, float size = 5) {
    SceneObject* o = CreateObject(name);
    if (mainTag) o->SetTag("MainCamera");
    o->transform().SetPosition(at);
    auto* c = o->AddComponent<Camera>();
    c->orthographicSize = size;
    return c;
}

// Cases must keep a 16:9 canvas, because the check on the right edge uses that ratio as a
// constant.
struct CanvasCase {
    int width, height;
    Vec3 cameraAt;
    float size;
};

TEST(CameraConvert, ScreenToWorldAndBackAtTwoCanvasSizes) {
    const CanvasCase cases[] = {{1280, 720, {0, 0, -10}, 5}, {1920, 1080, {6.5f, -2, -10}, 10}};
    for (const CanvasCase& c : cases) {
        // The engine is local to the loop body, so the first canvas is torn down before the second
        // is built.
        Engine e(Canvas(c.width, c.height));
        Camera* cam = MakeCamera("cam", true, c.cameraAt, c.size);
        ASSERT_EQ(cam->pixelWidth(), c.width);
        // The canvas centre is the camera's point; the top edge lies `size` units above it.
        Vec3 mid = cam->ScreenToWorldPoint({c.width / 2.f, c.height / 2.f, 0});
        EXPECT_NEAR(mid.x, c.cameraAt.x, 1e-4);
        EXPECT_NEAR(mid.y, c.cameraAt.y, 1e-4);
        Vec3 topRight = cam->ScreenToWorldPoint({float(c.width), float(c.height), 0});
        EXPECT_NEAR(topRight.y - c.cameraAt.y, c.size, 1e-4);
        // Half the visible width is the size times the aspect ratio: 5 * 16 / 9 = 8.89 units in
        // the first case and 17.78 in the second.
        EXPECT_NEAR(topRight.x - c.cameraAt.x, c.size * 16.f / 9.f, 1e-3);
        Vec3 bottomLeft = cam->ScreenToWorldPoint({0, 0, 3});
        EXPECT_NEAR(bottomLeft.y, c.cameraAt.y - c.size, 1e-4) << "screen y grows upwards";
        EXPECT_FLOAT_EQ(bottomLeft.z, 3) << "z passes through";
        // Round trips in both directions.
        for (Vec3 sp : {Vec3{0, 0, 0}, Vec3{123.5f, 456.25f, 0}, Vec3{float(c.width), 17, 0}}) {
            Vec3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(sp));
            // Tolerances in pixels are wider than those in units because one unit spans height /
            // (2 * size) pixels: 72 in the first case and 54 in the second. An error of 1e-4 units
            // is therefore already about 0.007 pixels.
            EXPECT_NEAR(back.x, sp.x, 1e-2);
            EXPECT_NEAR(back.y, sp.y, 1e-2);
        }
        // In the first case this is (3.25, -1.5), which maps to screen (640 + 234, 360 - 108) =
        // (874, 252) and to canvas y 720 - 252 = 468.
        Vec3 w{c.cameraAt.x + 3.25f, c.cameraAt.y - 1.5f, 0};
        Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w));
        EXPECT_NEAR(back.x, w.x, 1e-4);
        EXPECT_NEAR(back.y, w.y, 1e-4);
        // Canvas pixels are the same point with y measured from the top.
        Vec2 canvas = cam->WorldToCanvasPoint({w.x, w.y});
        Vec3 screen = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(canvas.x, screen.x, 1e-3);
        EXPECT_NEAR(canvas.y, c.height - screen.y, 1e-3);
        // The projection is orthographic, so the ray starts at the world point's own x and y, at
        // the camera's depth, and runs along positive z.
        CameraRay ray = cam->ScreenPointToRay({screen.x, screen.y});
        EXPECT_NEAR(ray.origin.x, w.x, 1e-4);
        EXPECT_FLOAT_EQ(ray.origin.z, c.cameraAt.z);
        EXPECT_FLOAT_EQ(ray.direction.z, 1);
    }
}

TEST(CameraConvert, WindowPixelsMapThroughTheLetterboxAtTwoWindowSizes) {
    Engine e(Canvas(1280, 720));
    Camera* cam = MakeCamera("cam", true, {0, 0, -10}, 5);
    struct WindowCase {
        int w, h;
        float scale, offX, offY;
    };
    // The scale is the smaller of the two size ratios, and the leftover space is split evenly. For
    // 1000 x 1000 that is min(0.78125, 1.389) = 0.78125, so the picture is 562.5 high and each bar
    // is (1000 - 562.5) / 2 = 218.75.
    const WindowCase cases[] = {
        {1920, 1080, 1.5f, 0, 0},            // same shape, bigger: no bars
        {1000, 1000, 0.78125f, 0, 218.75f},  // square window: bars above and below
        {2000, 720, 1.f, 360, 0},            // wide window: bars left and right
    };
    for (const WindowCase& c : cases) {
        RenderCanvas::Letterbox lb = RenderCanvas::Fit(c.w, c.h);
        EXPECT_NEAR(lb.scale, c.scale, 1e-5);
        EXPECT_NEAR(lb.offsetX, c.offX, 1e-3);
        EXPECT_NEAR(lb.offsetY, c.offY, 1e-3);
        // The window's centre is the canvas centre, the camera's point.
        Vec2 screen = RenderCanvas::WindowToScreen({c.w / 2.f, c.h / 2.f}, c.w, c.h);
        Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        EXPECT_NEAR(world.x, 0, 1e-4);
        EXPECT_NEAR(world.y, 0, 1e-4);
        // The top-left corner of the picture (not of the window) is the canvas's top-left.
        Vec2 tl = RenderCanvas::WindowToScreen({c.offX, c.offY}, c.w, c.h);
        EXPECT_NEAR(tl.x, 0, 1e-3);
        // The top edge is y 720 rather than 0 because screen y is measured from the bottom.
        EXPECT_NEAR(tl.y, 720, 1e-3);
        // And back: a world point lands on the same window pixel it came from.
        Vec2 win{c.offX + 100 * c.scale, c.offY + 50 * c.scale};
        // The point lies 100 canvas pixels right of and 50 below the picture's corner, so it is
        // screen (100, 670) whatever the window size.
        Vec2 sp = RenderCanvas::WindowToScreen(win, c.w, c.h);
        Vec3 wp = cam->ScreenToWorldPoint({sp.x, sp.y, 0});
        Vec3 sp2 = cam->WorldToScreenPoint(wp);
        Vec2 win2 = RenderCanvas::ScreenToWindow({sp2.x, sp2.y}, c.w, c.h);
        EXPECT_NEAR(win2.x, win.x, 1e-2);
        EXPECT_NEAR(win2.y, win.y, 1e-2);
    }
}

TEST(CameraMain, TaggedCameraWinsElseTheFirstLiveOne) {
    Engine e;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("first", false);
    EXPECT_EQ(Camera::main(), first);
    Camera* tagged = MakeCamera("tagged", true);
    EXPECT_EQ(Camera::main(), tagged);
    // The inactive camera keeps its tag, so this shows that being live is required before the tag
    // counts.
    tagged->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), tagged);
    Destroy(&tagged->gameObject());
    // A frame runs between Destroy and the check, so the test does not demand that the camera
    // disappears at once.
    e.Frame(1.f / 60);
    EXPECT_EQ(Camera::main(), first);
}

TEST(CameraMain, AZeroOrBrokenSizeNeverDividesByZero) {
    Engine e;
    Camera* cam = MakeCamera("cam", true, {0, 0, 0}, 0);
    Vec3 w = cam->ScreenToWorldPoint({10, 10, 0});
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
    // NaN needs its own case: comparisons such as size <= 0 are false for it, so a guard written
    // only that way would let it through.
    cam->orthographicSize = NAN;
    EXPECT_TRUE(std::isfinite(cam->pixelsPerUnit()));
}

// Members are constructed in declaration order, so the engine must stay first: the camera and the
// rig are created inside it. It is also destroyed last.
class CameraRigTest : public ::testing::Test {
protected:
    Engine e;
    Camera* cam = MakeCamera("Main Camera", true, {0, 0, -10}, 5);
    SceneObject* rig = CreateObject("CM vcam");
    VirtualCamera* vcam = rig->AddComponent<VirtualCamera>();
};

TEST_F(CameraRigTest, MainCameraFollowsTheLiveVirtualCameraOfHighestPriority) {
    // The rig sits at z 0 while the camera is at -10, so a copied z would show up in the
    // comparison below.
    rig->transform().SetPosition({4, 2, 0});
    vcam->orthographicSize = 8;
    e.Frame(1.f / 60);
    EXPECT_EQ(cam->transform().position(), (Vec3{4, 2, -10})) << "x and y follow, z stays";
    EXPECT_FLOAT_EQ(cam->orthographicSize, 8);

    SceneObject* other = CreateObject("vcam2");
    other->transform().SetPosition({-3, 0, 0});
    auto* v2 = other->AddComponent<VirtualCamera>();
    // The priorities 5 and 20 are meant to lie on either side of the default priority that vcam
    // keeps.
    v2->priority = 5;
    e.Frame(1.f / 60);
    EXPECT_FLOAT_EQ(cam->transform().position().x, 4) << "lower priority does not take over";
    v2->priority = 20;
    e.Frame(1.f / 60);
    EXPECT_FLOAT_EQ(cam->transform().position().x, -3);
    other->SetActive(false);
    e.Frame(1.f / 60);
    EXPECT_FLOAT_EQ(cam->transform().position().x, 4);
}

TEST_F(CameraRigTest, ShakeOffsetsTheViewOnGameTimeAndLeavesTheRigWhereItIs) {
    auto* noise = rig->AddComponent<CameraNoise>();
    e.Frame(1.f / 60);
    EXPECT_EQ(cam->transform().position(), (Vec3{0, 0, -10})) << "gain 0: still";
    noise->amplitudeGain = 2;
    float maxOff = 0;
    for (int i = 0; i < 60; ++i) {
        e.Frame(1.f / 60);
        maxOff = std::max(maxOff, cam->transform().position().xy().Length());
        // If each axis stays within amplitude times gain, the diagonal offset is at most 1.414
        // times that, which the factor 1.5 covers.
        EXPECT_LE(cam->transform().position().xy().Length(), noise->amplitude * 2 * 1.5f);
    }
    // The upper bound alone would also pass for a camera that never moved.
    EXPECT_GT(maxOff, 0.05f);
    EXPECT_EQ(rig->transform().position(), (Vec3{0, 0, 0})) << "the shake never moves the rig itself";
    // Paused: the view holds still.
    Time::SetTimeScale(0);
    e.Frame(1.f / 60);
    // Sampled after one paused frame, so the comparison covers only frames that ran entirely at
    // scale 0.
    Vec3 held = cam->transform().position();
    e.Step(5);
    EXPECT_EQ(cam->transform().position(), held);
    Time::SetTimeScale(1);
    noise->amplitudeGain = 0;
    e.Frame(1.f / 60);
    EXPECT_EQ(cam->transform().position(), (Vec3{0, 0, -10}));
}

TEST_F(CameraRigTest, AnImpulseFadesToNothingOverItsDurationOfGameTime) {
    auto* noise = rig->AddComponent<CameraNoise>();
    e.Frame(1.f / 60);
    noise->Impulse(1.f, 0.5f);
    EXPECT_NEAR(noise->impulseNow(), 1.f, 1e-4);
    Time::SetTimeScale(2);
    e.Step(6);  // 0.2 s of game time
    // The fade is linear: 6 frames at 1/60 s and double speed make 0.2 s, leaving 1 - 0.2 / 0.5 =
    // 0.6.
    EXPECT_NEAR(noise->impulseNow(), 0.6f, 1e-3);
    noise->Impulse(0.3f, 5.f);  // weaker than what is left: ignored
    EXPECT_NEAR(noise->impulseNow(), 0.6f, 1e-3);
    e.Step(10);
    // Another 0.333 s brings the total to 0.533 s, past the 0.5 s duration. The strength must stop
    // at exactly 0 instead of going negative, and it would still be above 0 if the ignored impulse
    // had passed on its 5 s duration.
    EXPECT_EQ(noise->impulseNow(), 0.f);
    EXPECT_EQ(cam->transform().position(), (Vec3{0, 0, -10}));
    Time::SetTimeScale(1);
}

}  // namespace
