#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

// Fades, disables or makes click-through a whole panel at once.
class CanvasGroup : public Component {
    LW_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
