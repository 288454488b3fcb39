#pragma once
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class SceneObject;

// One object under a screen point. Interface hits come topmost first.
struct RaycastResult {
    Handle<SceneObject> gameObject;
    Vec2 screenPosition;
    int sortingOrder = 0;  // of the canvas the element is drawn in
    int depth = 0;         // drawing position: higher is on top
    bool world = false;    // found by the world raycaster, not the interface

    SceneObject* object() const { return gameObject.Get(); }
    bool isValid() const { return gameObject.Get() != nullptr; }
};

}  // namespace engine
