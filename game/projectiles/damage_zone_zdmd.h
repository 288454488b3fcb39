#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "game/projectiles/damage_zone_hit_set.h"

namespace BulletManagement {

// The blast of a dying bomb carrier: it hurts defenders and active enemies alike, not items.
class DamageRange_ZDMD : public engine::Component {
    LW_COMPONENT(DamageRange_ZDMD)
public:
    int damage = 0;

    void OnEnable() override { hit_.Clear(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override { OnTriggerEnter2D(other); }

private:
    DamageZoneHitSet hit_;
};

}  // namespace BulletManagement
