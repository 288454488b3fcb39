#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/resources/templates.h"
#include "game/projectiles/bullet_state.h"

namespace engine {
class SpriteRenderer;
class Rigidbody2D;
class Collider2D;
}  // namespace engine

namespace BulletManagement {

// One projectile of a fan: the side ones fly diagonally until they are `offset` above or below
// the shooting point, then straight ahead. Not a DirectBullet, but reflected and stopped alike.
class ScatterBullet : public engine::Component {
    LW_COMPONENT(ScatterBullet)
public:
    static constexpr float kEffectTime = 0.3f;

    float bulletSpeed = 20;
    float bulletRange = 5;
    engine::TemplateRef explosionTemplate;
    engine::Handle<engine::SceneObject> shadow;
    int initialDamage = 20;
    int currentDamage = 20;
    engine::Handle<engine::SceneObject> fogTrail;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::Rigidbody2D> rb;
    engine::Vec2 direction{};
    engine::Vec2 shootPosition{};
    float offset = 3;
    bool isStartResetPath = false;
    int dsIndex = 0;
    int enableLayerIndex = 11;
    int disableLayerIndex = 12;
    BulletState bulletState = BulletState::Enable;
    // Hit effects left and not yet back in the pool (life handles: stale ones are skipped).
    std::vector<engine::Handle<engine::SceneObject>> existingExplosionList;

    ScatterBullet() { existingExplosionList.reserve(4); }
    ScatterBullet(const ScatterBullet& o) : engine::Component(o) {
        CopySettings(o);
        existingExplosionList.reserve(4);
    }

    int DSIndex() const { return dsIndex; }
    void SetDSIndex(int ds) { dsIndex = ds; }

    void OnCreate() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void SetSpeed(engine::Vec2 dir, engine::Vec2 shootPos);
    void SetDirectSpeed();
    void TransitionToEnable();
    void TransitionToDisable();
    virtual void DestroyBullet();
    void DestroyExplosion();

private:
    void CopySettings(const ScatterBullet& o);
    engine::Routine BulletRange();
    void StartLifetime();
    void SetVelocity(engine::Vec2 v);
    engine::Handle<const engine::SceneObject> explosionProto_;  // explosionTemplate, resolved once
};

}  // namespace BulletManagement
