#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/resources/templates.h"
#include "game/projectiles/damage_zone_hit_set.h"

namespace BulletManagement {

// The zone of an electric pulse: defenders without the lightning mark, enemies and enemy items
// take `damage` once per pulse, each with a flash.
class DL_DamageInRange : public engine::Component {
    LW_COMPONENT(DL_DamageInRange)
public:
    static constexpr float kFlashTime = 0.3f;
    int damage = 20;
    engine::TemplateRef damageEffect;

    void OnEnable() override { hit_.Clear(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override { OnTriggerEnter2D(other); }

private:
    void Flash(engine::SceneObject& at);
    DamageZoneHitSet hit_;
};

}  // namespace BulletManagement
