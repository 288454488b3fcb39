#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

// Marks a board object whose touch switches an enemy item's generator link on.
class ActivateDJ : public engine::Component {
    LW_COMPONENT(ActivateDJ)
};
