#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "game/projectiles/damage_zone_hit_set.h"

namespace BulletManagement {

// The damage zone of a blast: every enemy and enemy item inside takes `damage` once per
// activation, without the hit sound.
class DamageRange_Explosin : public engine::Component {
    LW_COMPONENT(DamageRange_Explosin)
public:
    int damage = 0;

    void OnEnable() override { hit_.Clear(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override { OnTriggerEnter2D(other); }

protected:
    virtual void OnTarget(engine::SceneObject& target);
    DamageZoneHitSet hit_;
};

}  // namespace BulletManagement
