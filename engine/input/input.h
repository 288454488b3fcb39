#pragma once
#include "engine/core/math.h"
#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace engine {

class InputFeed;
class InputState;

// What the game reads of touches, the pointer and keys, as of the start of this frame.
// Positions are screen pixels of the logical canvas, origin bottom-left, y up: the space that
// Camera::ScreenToWorldPoint and the interface use. Without a running engine everything reads
// as idle.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);  // an idle touch when out of range
    static bool touchSupported() { return true; }

    // Button 0 is the primary pointer: the left mouse button, and the first finger on the
    // screen while simulateMouseWithTouches is on (the default). 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static Vec2 mouseDelta();
    static bool mousePresent();  // a real mouse has been seen
    static Vec2 mouseScrollDelta();
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool on);

    static bool GetKey(Key k);
    static bool GetKeyDown(Key k);
    static bool GetKeyUp(Key k);
    static bool anyKey();
    static bool anyKeyDown();

    // The running input system's pieces (null without one).
    static InputState* state();
    static InputFeed* feed();
};

}  // namespace engine
