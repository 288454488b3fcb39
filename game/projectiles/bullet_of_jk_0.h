#pragma once
#include "game/projectiles/damage_zone_hit_set.h"
#include "game/projectiles/direct_bullet.h"

namespace BulletManagement {

// A piercing shot: a fixed 30 per hit, a number of hits set at each launch, each target once.
class BulletOfJK_0 : public DirectBullet {
    LW_COMPONENT(BulletOfJK_0)
public:
    static constexpr int bulletDamage = 30;
    int effectiveTimes = 0;

    void SetEffectiveTimes(int times);
    void OnEnable() override { hit_.Clear(); }
    void OnContact(engine::SceneObject& other) override;
    void DestroyBullet() override;

private:
    DamageZoneHitSet hit_{8};
};

}  // namespace BulletManagement
