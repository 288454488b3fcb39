#pragma once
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
class Animator;
class Collider2D;
}  // namespace engine

namespace BulletManagement {

// A projectile flying straight at constant speed. An enemy device can reflect it: it then flies
// back on the defenders' layer and hurts the first defender it meets.
class DirectBullet : public engine::Component {
    LW_COMPONENT(DirectBullet)
public:
    static constexpr int kEnableLayer = 11;
    static constexpr int kDisableLayer = 12;

    float bulletSpeed = 20;
    int initialDamage = 20;
    int currentDamage = 20;
    float bulletRange = 5;  // lifetime in seconds
    engine::Handle<engine::SceneObject> fogTrail;
    engine::Handle<engine::SceneObject> shadow;
    engine::TemplateRef explosionTemplate;
    float delayTime = 0.3f;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::Rigidbody2D> rb;
    engine::Handle<engine::Animator> animator;
    int dsIndex = 0;
    int enableLayerIndex = kEnableLayer;
    int disableLayerIndex = kDisableLayer;
    BulletState bulletState = BulletState::Enable;

    int DSIndex() const { return dsIndex; }
    void SetDSIndex(int ds) { dsIndex = ds; }

    void OnCreate() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    virtual void SetDirection(engine::Vec2 direction);
    virtual void SetSortingOrder(int layerIndex);
    virtual void DisableUpdate() {}
    virtual void TransitionToDisable();
    virtual void EnableUpdate() {}
    virtual engine::Routine BulletRange();
    virtual void DestroyBullet();
    virtual void ResetNewState() {}
    void TransitionToEnable();

    // The subclass's extra effect on an enemy it hit, before it is used up.
    virtual void OnHitEnemy(engine::SceneObject&) {}
    // The standard contact rule; subclasses with their own rule override it.
    virtual void OnContact(engine::SceneObject& other);

    engine::Vec2 velocity() const;

protected:
    void StartLifetime();
    void SetVelocity(engine::Vec2 v);
    void KeepShadowLevel();
    bool IsParked() const;

private:
    engine::Handle<const engine::SceneObject> explosionProto_;  // explosionTemplate, resolved once
};

}  // namespace BulletManagement
