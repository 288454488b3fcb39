#pragma once
#include <cstdint>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace engine {

// One raw happening, already in screen pixels of the logical canvas (origin bottom-left, y up).
// SDL events and the test feed are both turned into these before the frame reads them.
struct InputEvent {
    enum class Type : uint8_t {
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        Quit,
    };
    Type type = Type::MouseMove;
    int button = 0;       // mouse: 0 left, 1 right, 2 middle
    int64_t finger = 0;   // touches: the device's own finger id
    Vec2 position;        // mouse and touches
    Vec2 wheel;           // wheel: x right, y away from the user
    Key key = Key::None;  // keys
};

}  // namespace engine
