#pragma once
#include <functional>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

// Finds the topmost world object under a screen point (origin bottom-left), for pointer events
// on things that are not interface: board cells, placed defenders. Typically
// Camera::main()->ScreenToWorldPoint and a physics point query. Asked only when no interface
// element is under the point, so a widget over a cell keeps the cell from being clicked.
using WorldRaycaster = std::function<SceneObject*(Vec2 screen)>;

}  // namespace engine
