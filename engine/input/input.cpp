/*
 * Answers the game's input queries by forwarding them to the state of the current input system.
 * The system is looked up afresh on each call, so nothing here goes stale when it is replaced.
 * Without one, queries fall back to zero, false or an empty value, apart from the touch simulation
 * setting.
 */
#include "engine/input/input.h"

#include "engine/input/input_system.h"

namespace engine {

// Null while no input system is current, so callers test the result before use.
InputState* Input::state() {
    return InputSystem::current() ? &InputSystem::current()->state() : nullptr;
}
InputFeed* Input::feed() {
    return InputSystem::current() ? &InputSystem::current()->feed() : nullptr;
}

int Input::touchCount() {
    InputState* s = state();
    return s ? s->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
    InputState* s = state();
    return s ? s->touch(index) : Touch{};
}

bool Input::GetMouseButton(int b) {
    InputState* s = state();
    return s && s->button(b);
}

bool Input::GetMouseButtonDown(int b) {
    InputState* s = state();
    return s && s->buttonDown(b);
}

bool Input::GetMouseButtonUp(int b) {
    InputState* s = state();
    return s && s->buttonUp(b);
}

Vec2 Input::mousePosition() {
    InputState* s = state();
    return s ? s->pointerPosition() : Vec2{};
}

Vec2 Input::mouseDelta() {
    InputState* s = state();
    return s ? s->pointerDelta() : Vec2{};
}

bool Input::mousePresent() {
    InputState* s = state();
    return s && s->mousePresent();
}

Vec2 Input::mouseScrollDelta() {
    InputState* s = state();
    return s ? s->wheel() : Vec2{};
}

// Reports true without a system, in line with the setting's default.
bool Input::simulateMouseWithTouches() {
    InputState* s = state();
    return !s || s->simulateMouseWithTouches;
}

// Without a current system the value is dropped, not remembered for a later one.
void Input::SetSimulateMouseWithTouches(bool on) {
    if (InputState* s = state()) s->simulateMouseWithTouches = on;
}

bool Input::GetKey(Key k) {
    InputState* s = state();
    return s && s->key(k);
}

bool Input::GetKeyDown(Key k) {
    InputState* s = state();
    return s && s->keyDown(k);
}

bool Input::GetKeyUp(Key k) {
    InputState* s = state();
    return s && s->keyUp(k);
}

bool Input::anyKey() {
    InputState* s = state();
    return s && s->anyKey();
}

bool Input::anyKeyDown() {
    InputState* s = state();
    return s && s->anyKeyDown();
}

}  // namespace engine
