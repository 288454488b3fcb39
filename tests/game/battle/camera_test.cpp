/*
 * Checks the battle camera in two parts by running real engine frames. The shake tests watch the
 * gain fall through its levels as game time passes. The control tests share a fixture that joins a
 * virtual camera to a controller, feed it touches through the input feed, and read the resulting
 * zoom or position. Touches need frames to be seen, so steps follow each change of fingers.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/render/camera_noise.h"
#include "engine/render/virtual_camera.h"
#include "game/battle/camera_control.h"
#include "game/battle/camera_shake.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60;

TEST(CameraShakeTest, StrongThenWeakThenStillOnGameTime) {
    Engine e;
    SceneObject* v = CreateObject("V_Camera");
    v->AddComponent<VirtualCamera>();
    auto* noise = v->AddComponent<CameraNoise>();
    // Set before the shake component is added, so the zero expected below shows that creating the
    // shake resets a leftover gain.
    noise->amplitudeGain = 5;
    auto* shake = v->AddComponent<CameraShake>();
    EXPECT_EQ(CameraShake::Instance(), shake);
    EXPECT_EQ(noise->amplitudeGain, 0) << "still at creation";
    shake->ShakeCamera(1);
    EXPECT_EQ(shake->gain(), 2);
    e.Step(20);
    EXPECT_EQ(shake->gain(), 2);
    e.Step(15);  // past 0.5 s
    EXPECT_EQ(shake->gain(), 1);
    Time::SetTimeScale(0);
    e.Step(120);
    EXPECT_EQ(shake->gain(), 1) << "a paused game holds the shake";
    Time::SetTimeScale(1);
    // This makes 67 running steps in all. The 120 taken at time scale 0 must not count towards the
    // decay.
    e.Step(32);
    EXPECT_EQ(shake->gain(), 0);
}

TEST(CameraShakeTest, AMissingNoiseChannelIsIgnored) {
    Engine e;
    auto* shake = CreateObject("V_Camera")->AddComponent<CameraShake>();
    shake->ShakeCamera(1);
    shake->ShakeCamera(-1);
    e.Step(90);
    EXPECT_EQ(shake->gain(), 0);
}

struct ControlFixture : ::testing::Test {
    Engine e;
    VirtualCamera* vcam = nullptr;
    CameraControl* control = nullptr;
    Camera* cam = nullptr;
    InputFeed* feed = nullptr;
    void SetUp() override {
        SceneObject* v = CreateObject("V_Camera");
        vcam = v->AddComponent<VirtualCamera>();
        SceneObject* c = CreateObject("Main Camera");
        c->SetTag("MainCamera");
        cam = c->AddComponent<Camera>();
        control = c->AddComponent<CameraControl>();
        control->cvCamera.Reset(vcam);
        control->osRange = {8, 14};
        control->normalOS = 12;
        // The controller has to pick up vcam and the new settings; the tests rely on the size
        // starting at normalOS, 12.
        control->OnCreate();  // the camera field was set after creation
        feed = Input::feed();
        e.Step(2);
    }
};

TEST_F(ControlFixture, PinchZoomStaysWithinItsRange) {
    EXPECT_EQ(vcam->orthographicSize, 12);
    feed->TouchDown(1, {600, 360});
    feed->TouchDown(2, {680, 360});
    e.Step(2);
    for (int i = 1; i <= 30; ++i) {
        feed->TouchMove(2, {680.f + 40 * i, 360});  // fingers spread: zoom in
        e.Frame(kDt);
    }
    // The finger gap grew from 80 to 1280 pixels, enough to hit the lower bound of osRange.
    EXPECT_EQ(vcam->orthographicSize, 8);
    for (int i = 1; i <= 30; ++i) {
        feed->TouchMove(2, {1880.f - 40 * i, 360});  // pinched back together: zoom out
        e.Frame(kDt);
    }
    // The gap is back at 80, yet the size is 14, not the original 12: zoom is not a fixed function
    // of the gap, and travel past the limit at 8 is not paid back.
    EXPECT_EQ(vcam->orthographicSize, 14);
}

TEST_F(ControlFixture, TheFingerLeftAfterAPinchDoesNotDrag) {
    feed->TouchDown(1, {600, 360});
    feed->TouchDown(2, {700, 360});
    e.Step(2);
    feed->TouchMove(2, {720, 360});
    e.Step(2);
    feed->TouchUp(2, {720, 360});
    e.Step(2);
    const Vec3 before = vcam->transform().position();
    feed->TouchMove(1, {300, 200});
    e.Step(3);
    EXPECT_EQ(vcam->transform().position(), before) << "no finger went down for this drag";
    // A fresh single touch drags: the world point first touched stays under the finger.
    feed->TouchUp(1, {300, 200});
    e.Step(2);
    feed->TouchDown(3, {640, 360});
    e.Step(2);
    // Taken before the move, because the drag shifts the camera and with it the mapping from
    // screen to world.
    const Vec3 grabbed = cam->ScreenToWorldPoint({640, 360, 0});
    feed->TouchMove(3, {540, 360});
    e.Step(3);
    EXPECT_NEAR(cam->ScreenToWorldPoint({540, 360, 0}).x, grabbed.x, 0.05f);
}

TEST_F(ControlFixture, WheelZoomsAndZeroDoesNothing) {
    control->HandleMouseScrollWheel(0);
    EXPECT_EQ(vcam->orthographicSize, 12);
    // A scroll of 10 takes 12 down to 11, well inside 8 to 14, so the range limits play no part.
    control->HandleMouseScrollWheel(10);
    EXPECT_FLOAT_EQ(vcam->orthographicSize, 11);
}

}  // namespace
