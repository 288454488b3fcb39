#pragma once
#include "game/projectiles/throw_bullet.h"

namespace BulletManagement {

// The row mortar's lobbed the fire shell: on landing it starts its blast, which does the damage.
class BulletOfBB_1 : public ThrowBullet {
    LW_COMPONENT(BulletOfBB_1)
public:
    void SpawnExplosion() override;
};

}  // namespace BulletManagement
