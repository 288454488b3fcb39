#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace BulletManagement {

// Sends a flash back to the pool after a while; only an object that is out may start it.
class AutoDestroy : public engine::Component {
    LW_COMPONENT(AutoDestroy)
public:
    void StartDestroy(float duration);

private:
    engine::Routine Later(float duration);
};

}  // namespace BulletManagement
