#pragma once
#include "engine/core/math.h"

namespace engine {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One finger as the game sees it in this frame. Positions are in screen pixels of the logical
// canvas with the origin at the bottom-left corner, y up (see Screen).
struct Touch {
    int fingerId = 0;  // small and reused: the lowest free number when the finger went down
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the previous frame
    Vec2 rawPosition;    // where the finger went down
    float deltaTime = 0;
    int tapCount = 1;
};

}  // namespace engine
