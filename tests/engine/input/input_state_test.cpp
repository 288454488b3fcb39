/*
 * Checks how queued input events become per-frame touch, mouse and key state. The InputState tests
 * push events by hand and call BeginFrame, which applies what is queued; state is read only after
 * that. The InputFacade tests take the longer way: InputFeed schedules events, Engine::Frame
 * delivers them and the static Input functions read the result. An event may wait for a later
 * frame, so that a quick press and its release can both be seen.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/input/input_state.h"

using namespace engine;

namespace {

// The finger number is the device's own, which may be large; InputState maps it to a small id.
InputEvent TouchEv(InputEvent::Type t, int64_t finger, Vec2 p) {
    InputEvent e;
    e.type = t;
    e.finger = finger;
    e.position = p;
    return e;
}

// Button 0 is the primary one, the same button that a first finger drives.
InputEvent Mouse(InputEvent::Type t, Vec2 p, int button = 0) {
    InputEvent e;
    e.type = t;
    e.position = p;
    e.button = button;
    return e;
}

constexpr float kDt = 1.f / 60;

}  // namespace

TEST(InputState, TouchPhasesFollowTheFingerFrameByFrame) {
    InputState s;
    s.Push(TouchEv(InputEvent::Type::TouchDown, 77, {100, 200}));
    s.BeginFrame(kDt);
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(s.touch(0).fingerId, 0) << "the device's id is replaced by a small one";

    s.BeginFrame(kDt);
    EXPECT_EQ(s.touch(0).phase, TouchPhase::Stationary);

    s.Push(TouchEv(InputEvent::Type::TouchMove, 77, {110, 190}));
    s.Push(TouchEv(InputEvent::Type::TouchMove, 77, {130, 180}));
    s.BeginFrame(kDt);
    EXPECT_EQ(s.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(s.touch(0).position, (Vec2{130, 180}));
    // Measured from the last frame's position: (10, -10) and (20, -10) add up to (30, -20), though
    // only the final position is kept.
    EXPECT_EQ(s.touch(0).deltaPosition, (Vec2{30, -20})) << "moves of one frame add up";

    s.Push(TouchEv(InputEvent::Type::TouchUp, 77, {130, 180}));
    s.BeginFrame(kDt);
    // A lifted finger stays in the list for its Ended frame and is gone at the next one.
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.touch(0).phase, TouchPhase::Ended);
    s.BeginFrame(kDt);
    EXPECT_EQ(s.touchCount(), 0);
}

// Four events are queued at once and take three frames: both presses, then the touch release, then
// the mouse release. Order in the queue is kept, so an event held back also holds those behind it.
TEST(InputState, APressReleasedInTheSameFrameIsSeenDownForOneFrame) {
    InputState s;
    s.Push(TouchEv(InputEvent::Type::TouchDown, 1, {10, 10}));
    s.Push(TouchEv(InputEvent::Type::TouchUp, 1, {10, 10}));
    s.Push(Mouse(InputEvent::Type::MouseDown, {50, 50}));
    s.Push(Mouse(InputEvent::Type::MouseUp, {50, 50}));
    s.BeginFrame(kDt);
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.touch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(s.buttonDown(0));
    EXPECT_FALSE(s.buttonUp(0));

    s.BeginFrame(kDt);
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.touch(0).phase, TouchPhase::Ended);
    // The mouse release waited behind the touch release and comes one frame later still.
    s.BeginFrame(kDt);
    EXPECT_TRUE(s.buttonUp(0));
    EXPECT_FALSE(s.button(0));
    EXPECT_EQ(s.queuedEvents(), 0u);
}

TEST(InputState, FingerIdsAreSmallAndReused) {
    InputState s;
    s.Push(TouchEv(InputEvent::Type::TouchDown, 900, {1, 1}));
    s.Push(TouchEv(InputEvent::Type::TouchDown, 901, {2, 2}));
    s.BeginFrame(kDt);
    ASSERT_EQ(s.touchCount(), 2);
    EXPECT_EQ(s.touch(0).fingerId, 0);
    EXPECT_EQ(s.touch(1).fingerId, 1);
    s.Push(TouchEv(InputEvent::Type::TouchUp, 900, {1, 1}));
    // The first frame reports Ended; the second drops the finger and frees id 0 for the next one.
    s.BeginFrame(kDt);
    s.BeginFrame(kDt);
    s.Push(TouchEv(InputEvent::Type::TouchDown, 902, {3, 3}));
    s.BeginFrame(kDt);
    ASSERT_EQ(s.touchCount(), 2);
    // The index is not the finger id: the older finger, with id 1, now stands at index 0 and the
    // new one comes after it.
    EXPECT_EQ(s.touch(0).fingerId, 1);
    EXPECT_EQ(s.touch(1).fingerId, 0) << "the lowest free id goes to the new finger";
}

TEST(InputState, TheFirstFingerDrivesThePrimaryButtonAndASecondDoesNot) {
    InputState s;
    s.Push(TouchEv(InputEvent::Type::TouchDown, 1, {100, 100}));
    s.BeginFrame(kDt);
    EXPECT_TRUE(s.buttonDown(0));
    EXPECT_EQ(s.pointerPosition(), (Vec2{100, 100}));

    // Pressed while finger 1 is still down, so the button is held already and must not report a
    // second press.
    s.Push(TouchEv(InputEvent::Type::TouchDown, 2, {500, 500}));
    s.BeginFrame(kDt);
    EXPECT_FALSE(s.buttonDown(0));
    EXPECT_TRUE(s.button(0));
    EXPECT_EQ(s.pointerPosition(), (Vec2{100, 100})) << "the second finger does not move the pointer";

    s.Push(TouchEv(InputEvent::Type::TouchMove, 1, {120, 90}));
    s.BeginFrame(kDt);
    EXPECT_EQ(s.pointerPosition(), (Vec2{120, 90}));
    // (120, 90) minus (100, 100).
    EXPECT_EQ(s.pointerDelta(), (Vec2{20, -10}));

    s.Push(TouchEv(InputEvent::Type::TouchUp, 1, {120, 90}));
    s.BeginFrame(kDt);
    EXPECT_TRUE(s.buttonUp(0));
    EXPECT_FALSE(s.button(0));
    EXPECT_FALSE(s.mousePresent()) << "fingers are not a mouse";
}

TEST(InputState, WithoutSimulationFingersLeaveTheButtonAlone) {
    InputState s;
    // Turned off before any event is applied; the touch is still listed, but no button follows
    // from it.
    s.simulateMouseWithTouches = false;
    s.Push(TouchEv(InputEvent::Type::TouchDown, 1, {100, 100}));
    s.BeginFrame(kDt);
    EXPECT_EQ(s.touchCount(), 1);
    EXPECT_FALSE(s.button(0));
    EXPECT_FALSE(s.buttonDown(0));
}

TEST(InputState, KeysHaveDownHeldAndUpFrames) {
    InputState s;
    InputEvent down;
    down.type = InputEvent::Type::KeyDown;
    down.key = Key::Space;
    InputEvent up = down;
    up.type = InputEvent::Type::KeyUp;
    s.Push(down);
    // Both presses land in one frame and must not leave the key needing two releases.
    s.Push(down);  // a repeat
    s.BeginFrame(kDt);
    EXPECT_TRUE(s.keyDown(Key::Space));
    EXPECT_TRUE(s.key(Key::Space));
    EXPECT_TRUE(s.anyKeyDown());
    s.BeginFrame(kDt);
    EXPECT_FALSE(s.keyDown(Key::Space));
    EXPECT_TRUE(s.key(Key::Space));
    s.Push(up);
    s.BeginFrame(kDt);
    // On the release frame the key already counts as not held, so keyUp is true while key is
    // false.
    EXPECT_TRUE(s.keyUp(Key::Space));
    EXPECT_FALSE(s.key(Key::Space));
    EXPECT_FALSE(s.anyKey());
}

TEST(InputState, QuickSecondTapCountsAsADoubleTap) {
    InputState s;
    s.Push(TouchEv(InputEvent::Type::TouchDown, 1, {100, 100}));
    s.BeginFrame(kDt);
    s.Push(TouchEv(InputEvent::Type::TouchUp, 1, {100, 100}));
    s.BeginFrame(kDt);
    s.BeginFrame(kDt);
    // Three frames, about 0.05 s, after the first press and only (4, -2) away. The device id
    // differs, so the count goes by time and place and not by finger.
    s.Push(TouchEv(InputEvent::Type::TouchDown, 2, {104, 98}));
    s.BeginFrame(kDt);
    EXPECT_EQ(s.touch(0).tapCount, 2);
    // 40 frames of 1/60 s are about 0.67 s.
    for (int i = 0; i < 40; ++i)
        s.BeginFrame(kDt);  // long past the tap interval
    s.Push(TouchEv(InputEvent::Type::TouchUp, 2, {104, 98}));
    s.BeginFrame(kDt);
    for (int i = 0; i < 40; ++i)
        s.BeginFrame(kDt);
    // Same place as the tap before it, so time alone makes the count start again at 1.
    s.Push(TouchEv(InputEvent::Type::TouchDown, 3, {104, 98}));
    s.BeginFrame(kDt);
    EXPECT_EQ(s.touch(0).tapCount, 1);
}

TEST(InputFacade, FeedReachesTheGameThroughTheEngineFrame) {
    Engine e;
    InputFeed* feed = Input::feed();
    ASSERT_NE(feed, nullptr);
    // Click presses in the first frame and releases in the second. The key and the wheel are given
    // a delay of 1, so they arrive in that second frame too.
    feed->Click({300, 400});
    feed->PressKey(Key::F, 1);
    feed->Wheel({0, 2}, 1);
    e.Frame(kDt);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{300, 400}));
    EXPECT_TRUE(Input::mousePresent());
    e.Frame(kDt);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyDown(Key::F));
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{0, 2}));
    e.Frame(kDt);
    EXPECT_TRUE(Input::GetKeyUp(Key::F));
    // Wheel movement belongs to the frame it arrived in and is not carried over.
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{}));
    EXPECT_TRUE(feed->empty());
}

TEST(InputFacade, TouchDragIsSpreadOverTheFramesAsked) {
    Engine e;
    InputFeed& feed = *Input::feed();
    // The return value is the frame of the release: press in frame 0, four moves in frames 1 to 4,
    // release in frame 5.
    int release = feed.TouchDrag(5, {100, 100}, {200, 100}, 4);
    EXPECT_EQ(release, 5);
    std::vector<float> xs;
    std::vector<TouchPhase> phases;
    // The release frame is included, because the touch is still listed there with phase Ended.
    for (int f = 0; f <= release; ++f) {
        e.Frame(kDt);
        ASSERT_EQ(Input::touchCount(), 1) << "frame " << f;
        xs.push_back(Input::GetTouch(0).position.x);
        phases.push_back(Input::GetTouch(0).phase);
    }
    // Each of the four moves covers 100 / 4 = 25 pixels; the release repeats the last position.
    EXPECT_EQ(xs, (std::vector<float>{100, 125, 150, 175, 200, 200}));
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    EXPECT_EQ(phases[2], TouchPhase::Moved);
    EXPECT_EQ(phases.back(), TouchPhase::Ended);
    e.Frame(kDt);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputFacade, AQuitEventAsksTheApplicationToQuit) {
    Engine e;
    EXPECT_FALSE(Application::quitRequested());
    // The quit travels like any other fed event, so the flag is read after a frame has run.
    Input::feed()->Quit();
    e.Frame(kDt);
    EXPECT_TRUE(Application::quitRequested());
}

TEST(InputFacade, WithoutAnEngineEverythingReadsIdle) {
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    // With no such touch a default one comes back, so a fingerId of 0 does not prove that a finger
    // is down; touchCount does.
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
    // There is no feed without an engine, so callers have to check the pointer.
    EXPECT_EQ(Input::feed(), nullptr);
}
