#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace BulletManagement {

// Marks a fog zone: projectiles that pass it hit harder, once however many zones they cross.
class FogArea : public engine::Component {
    LW_COMPONENT(FogArea)
public:
    static constexpr int kExtraDamage = 30;
    int ChangeDamageOfBullet(int initialDamage) const { return initialDamage + kExtraDamage; }
};

}  // namespace BulletManagement
