#pragma once
#include "game/projectiles/throw_bullet.h"

namespace BulletManagement {

// The row mortar's lobbed the shell: on landing it starts its blast, which does the damage.
class BulletOfBB_0 : public ThrowBullet {
    LW_COMPONENT(BulletOfBB_0)
public:
    void SpawnExplosion() override;
};

}  // namespace BulletManagement
