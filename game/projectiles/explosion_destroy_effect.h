#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace BulletManagement {

// Sends an effect back to the pool after a while, by a delayed call that goes on while the
// object is inactive.
class DestroyEffect : public engine::Component {
    LW_COMPONENT(DestroyEffect)
public:
    void StartRecycle(float time) { DestroyExplosion(time); }
    void DestroyExplosion(float duration);
    void Recycle();
};

}  // namespace BulletManagement
