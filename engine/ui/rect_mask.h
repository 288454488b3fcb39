#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

// Cuts its children's drawing and hits to its own rectangle (a scroll view's viewport).
class RectMask : public Component {
    LW_COMPONENT(RectMask)
};

}  // namespace engine
