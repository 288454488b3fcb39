#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace CardManagement {

// Marks a placed object that shares its cell with one other occupant.
class AttachedObject : public engine::Component {
    LW_COMPONENT(AttachedObject)
};

}  // namespace CardManagement
