#pragma once
#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/raycast_result.h"

namespace engine {

class SceneObject;

enum class PointerButton : uint8_t { Left, Right, Middle };

// What a pointer event tells its receiver. Fingers are pointers 0, 1, 2...; the mouse is -1
// (left button), -2 (right) and -3 (middle). Positions are screen pixels of the logical canvas,
// origin bottom-left, y up.
struct PointerEventData {
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    Vec2 position;
    Vec2 delta;  // movement since the previous frame
    Vec2 pressPosition;
    Vec2 scrollDelta;

    Handle<SceneObject> pointerEnter;     // the object the pointer is over
    Handle<SceneObject> pointerPress;     // the object that took the press
    Handle<SceneObject> rawPointerPress;  // what was hit at the press, handler or not
    Handle<SceneObject> pointerDrag;      // the object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    bool dragging = false;
    int clickCount = 0;    // 2 for the second quick click on the same object
    double clickTime = 0;  // unscaled seconds of the last press
    // A receiver of OnInitializePotentialDrag may clear this to drag from the first movement.
    mutable bool useDragThreshold = true;
    // Receivers may mark the event as handled; the event system does not look at it.
    mutable bool used = false;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    bool IsTouch() const { return pointerId >= 0; }
    SceneObject* enterObject() const { return pointerEnter.Get(); }
    SceneObject* pressObject() const { return pointerPress.Get(); }
    SceneObject* dragObject() const { return pointerDrag.Get(); }
};

}  // namespace engine
