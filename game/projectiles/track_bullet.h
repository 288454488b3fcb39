#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/resources/templates.h"
#include "game/projectiles/bullet_state.h"

namespace engine {
class Rigidbody2D;
class Animator;
class Collider2D;
}  // namespace engine

namespace BulletManagement {

// A projectile that homes on an enemy and takes the nearest one when its target is lost. It
// knows no terrain level.
class TrackBullet : public engine::Component {
    LW_COMPONENT(TrackBullet)
public:
    float bulletSpeed = 20;
    int initialDamage = 20;
    int currentDamage = 20;
    float bulletRange = 10;
    engine::Handle<engine::SceneObject> fogTrail;
    engine::Handle<engine::SceneObject> shadow;
    engine::TemplateRef explosionTemplate;
    float delayTime = 0.3f;
    engine::Handle<engine::Rigidbody2D> rb;
    engine::Handle<engine::Animator> animator;
    TrackBulletState bulletState = TrackBulletState::Enable;
    engine::Handle<engine::SceneObject> trackTarget;  // a life handle: reads empty once it is parked
    engine::Vec2 direction{};

    void OnCreate() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    virtual void SetTarget(engine::SceneObject* target);
    virtual void DisableUpdate() {}
    virtual void EnableUpdate();
    virtual void UpdateDirection();
    virtual void DestroyBullet();
    virtual void ResetNewState() {}
    virtual void OnContact(engine::SceneObject& other);

    // True while the target is worth following.
    bool TargetValid() const;

private:
    engine::Routine BulletRange();
    void AimAt(const engine::SceneObject& target);
    engine::Handle<const engine::SceneObject> explosionProto_;  // explosionTemplate, resolved once
};

}  // namespace BulletManagement
