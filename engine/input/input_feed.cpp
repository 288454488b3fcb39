/*
 * Turns scripted gestures into input events stamped with an absolute frame number and releases
 * them as their frames come up. The helpers build events and send them through Push, which adds
 * the current frame counter to the relative frame. DrainInto hands over what is due and advances
 * that counter, so time here is the number of drains so far.
 */
#include "engine/input/input_feed.h"

#include <algorithm>

#include "engine/input/input_state.h"

namespace engine {
namespace {
InputEvent Make(InputEvent::Type t, Vec2 p = {}) {
    InputEvent e;
    e.type = t;
    e.position = p;
    return e;
}
}  // namespace

InputFeed::InputFeed() {
    pending_.reserve(256);
}

// A negative frame counts as 0. With now_ at 10, frame 2 is stored as 12 and delivered by the
// third drain from here.
void InputFeed::Push(const InputEvent& e, int frame) {
    pending_.push_back({now_ + std::max(0, frame), e});
}

void InputFeed::MouseMove(Vec2 p, int frame) {
    Push(Make(InputEvent::Type::MouseMove, p), frame);
}

void InputFeed::MouseDown(Vec2 p, int button, int frame) {
    InputEvent e = Make(InputEvent::Type::MouseDown, p);
    e.button = button;
    Push(e, frame);
}

void InputFeed::MouseUp(Vec2 p, int button, int frame) {
    InputEvent e = Make(InputEvent::Type::MouseUp, p);
    e.button = button;
    Push(e, frame);
}

// The move comes first so that the pointer is already at p when the button goes down.
void InputFeed::Click(Vec2 p, int button, int frame) {
    MouseMove(p, frame);
    MouseDown(p, button, frame);
    MouseUp(p, button, frame + 1);
}

// With 4 steps from x 0 to 100 at frame 0, the press is in frame 0, the moves reach 25, 50, 75 and
// 100 in frames 1 to 4, and the release is in frame 5, which is returned. Steps below 1 count as
// 1, which also avoids dividing by zero.
int InputFeed::Drag(Vec2 from, Vec2 to, int steps, int frame, int button) {
    steps = std::max(1, steps);
    MouseMove(from, frame);
    MouseDown(from, button, frame);
    for (int i = 1; i <= steps; ++i)
        MouseMove(from + (to - from) * (static_cast<float>(i) / steps), frame + i);
    MouseUp(to, button, frame + steps + 1);
    return frame + steps + 1;
}

void InputFeed::Wheel(Vec2 delta, int frame) {
    InputEvent e = Make(InputEvent::Type::Wheel);
    e.wheel = delta;
    Push(e, frame);
}

void InputFeed::TouchDown(int finger, Vec2 p, int frame) {
    InputEvent e = Make(InputEvent::Type::TouchDown, p);
    e.finger = finger;
    Push(e, frame);
}

void InputFeed::TouchMove(int finger, Vec2 p, int frame) {
    InputEvent e = Make(InputEvent::Type::TouchMove, p);
    e.finger = finger;
    Push(e, frame);
}

void InputFeed::TouchUp(int finger, Vec2 p, int frame) {
    InputEvent e = Make(InputEvent::Type::TouchUp, p);
    e.finger = finger;
    Push(e, frame);
}

// Carries no position, so the event keeps the default one.
void InputFeed::TouchCancel(int finger, int frame) {
    InputEvent e = Make(InputEvent::Type::TouchCancel);
    e.finger = finger;
    Push(e, frame);
}

void InputFeed::Tap(int finger, Vec2 p, int frame) {
    TouchDown(finger, p, frame);
    TouchUp(finger, p, frame + 1);
}

// Timed like Drag, but without a move before the press: 2 steps from frame 3 give down in 3, moves
// in 4 and 5, and up in 6.
int InputFeed::TouchDrag(int finger, Vec2 from, Vec2 to, int steps, int frame) {
    steps = std::max(1, steps);
    TouchDown(finger, from, frame);
    for (int i = 1; i <= steps; ++i)
        TouchMove(finger, from + (to - from) * (static_cast<float>(i) / steps), frame + i);
    TouchUp(finger, to, frame + steps + 1);
    return frame + steps + 1;
}

void InputFeed::KeyDown(Key k, int frame) {
    InputEvent e = Make(InputEvent::Type::KeyDown);
    e.key = k;
    Push(e, frame);
}

void InputFeed::KeyUp(Key k, int frame) {
    InputEvent e = Make(InputEvent::Type::KeyUp);
    e.key = k;
    Push(e, frame);
}

void InputFeed::PressKey(Key k, int frame) {
    KeyDown(k, frame);
    KeyUp(k, frame + 1);
}

void InputFeed::Quit(int frame) {
    Push(Make(InputEvent::Type::Quit), frame);
}

void InputFeed::Sdl(const SDL_Event& sdl, int frame) {
    InputEvent e;
    // An event the translator turns down is not scheduled.
    if (SdlInputTranslator::Translate(sdl, sdlContext_, e)) Push(e, frame);
}

void InputFeed::DrainInto(InputState& state) {
    // Stable: events of one frame keep the order they were given in.
    size_t w = 0;
    // Compacts in place: w never passes i, so keeping a later event cannot overwrite one that is
    // still unread.
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (pending_[i].frame <= now_)
            state.Push(pending_[i].e);
        else
            pending_[w++] = pending_[i];
    }
    pending_.resize(w);
    // Advanced after delivery, so an event pushed with frame 0 from now on waits for the next
    // drain.
    ++now_;
}

}  // namespace engine
