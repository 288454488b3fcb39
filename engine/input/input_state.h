#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace engine {

// The frame-by-frame state of fingers, mouse buttons and keys, built from raw events.
//
// A press and its release inside one frame would be invisible to code that polls once a frame,
// so such a release (and everything after it) waits for the next frame: every press is seen
// down for at least one frame, and every click is a down frame followed by an up frame.
class InputState {
public:
    static constexpr int kMouseButtons = 3;
    struct MouseButtons {
        std::array<bool, kMouseButtons> held{}, down{}, up{};
    };

    InputState();

    void Push(const InputEvent& e);
    // Ages the previous frame (ended touches leave, Down/Up flags clear) and applies the
    // queued events that fit into this frame. `dt` is the frame's unscaled time.
    void BeginFrame(float dt);
    void Clear();

    // ---- touches ----
    int touchCount() const { return static_cast<int>(fingers_.size()); }
    // An empty touch when out of range.
    const Touch& touch(int index) const;

    // ---- primary pointer: the mouse, and the first finger when simulateMouseWithTouches ----
    bool button(int b) const { return Valid(b) && (mouse_.held[b] || (b == 0 && simHeld_)); }
    bool buttonDown(int b) const { return Valid(b) && (mouse_.down[b] || (b == 0 && simDown_)); }
    bool buttonUp(int b) const { return Valid(b) && (mouse_.up[b] || (b == 0 && simUp_)); }
    Vec2 pointerPosition() const { return pointerPos_; }
    Vec2 pointerDelta() const { return pointerDelta_; }
    Vec2 wheel() const { return wheel_; }
    bool simulateMouseWithTouches = true;

    // ---- the real mouse alone (the event system treats fingers as pointers of their own) ----
    bool mousePresent() const { return mouseSeen_; }
    const MouseButtons& mouseButtons() const { return mouse_; }
    Vec2 mousePosition() const { return mousePos_; }
    Vec2 mouseDelta() const { return mouseDelta_; }

    // ---- keys ----
    bool key(Key k) const { return k != Key::None && keys_[Index(k)]; }
    bool keyDown(Key k) const { return k != Key::None && keysDown_[Index(k)]; }
    bool keyUp(Key k) const { return k != Key::None && keysUp_[Index(k)]; }
    bool anyKey() const { return keysHeld_ > 0 || button(0) || button(1) || button(2); }
    bool anyKeyDown() const { return anyKeyDown_; }

    // True once after a quit event was read.
    bool TakeQuitRequest();
    size_t queuedEvents() const { return queue_.size(); }

private:
    struct Finger {
        int64_t raw = 0;
        Touch t;
        bool beganThisFrame = false;
    };
    static bool Valid(int b) { return b >= 0 && b < kMouseButtons; }
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    // False when the event has to wait for the next frame.
    bool Apply(const InputEvent& e);
    Finger* FindFinger(int64_t raw);
    int LowestFreeFingerId() const;
    void MovePointer(Vec2 p);

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> carry_;
    std::vector<Finger> fingers_;
    Touch empty_;

    MouseButtons mouse_;
    bool mouseSeen_ = false;
    Vec2 mousePos_, mouseDelta_;
    Vec2 pointerPos_, pointerDelta_;
    Vec2 wheel_;

    // The finger that drives button 0 while simulateMouseWithTouches is on.
    bool hasPrimary_ = false;
    int64_t primaryRaw_ = 0;
    bool simHeld_ = false, simDown_ = false, simUp_ = false;

    std::array<bool, kKeyCount> keys_{}, keysDown_{}, keysUp_{};
    int keysHeld_ = 0;
    bool anyKeyDown_ = false;
    bool quit_ = false;

    float frameDt_ = 0;
    double clock_ = 0;
    double lastTapTime_ = -1;
    Vec2 lastTapPos_;
    int lastTapCount_ = 0;
};

}  // namespace engine
