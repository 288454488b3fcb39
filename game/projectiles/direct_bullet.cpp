/*
 * Runs a pooled projectile from launch to return. SetDirection sets the velocity and starts the
 * lifetime; contacts go through OnContact, and both a hit and the end of the lifetime finish in
 * DestroyBullet. Reflection switches bulletState to Disable, which changes layer, heading and whom
 * a contact may hurt. DestroyBullet undoes all that before parking the object, because the next
 * user gets the same instance.
 */
#include "game/projectiles/direct_bullet.h"

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/object_pool.h"
#include "game/projectiles/bullet_contact.h"
#include "game/projectiles/explosion_of_bullet.h"

namespace BulletManagement {

void DirectBullet::OnCreate() {
    spriteRenderer.Reset(GetComponent<engine::SpriteRenderer>());
    rb.Reset(GetComponent<engine::Rigidbody2D>());
    animator.Reset(GetComponent<engine::Animator>());
    currentDamage = initialDamage;
    if (auto* f = fogTrail.Get()) f->SetActive(false);
    // Resolving here reports an unusable template at creation and fills the cache before the first
    // impact.
    if (!explosionTemplate.empty())
        ExplosionOfBullet::CheckTemplate(ExplosionOfBullet::Resolve(explosionTemplate, explosionProto_));
}

bool DirectBullet::IsParked() const {
    return ObjectPool::IsParked(&gameObject());
}

void DirectBullet::SetVelocity(engine::Vec2 v) {
    if (auto* b = rb.Get()) b->SetVelocity(v);
}

engine::Vec2 DirectBullet::velocity() const {
    const auto* b = rb.Get();
    return b ? b->velocity() : engine::Vec2{};
}

void DirectBullet::KeepShadowLevel() {
    if (auto* s = shadow.Get()) s->transform().SetEulerZ(0);
}

void DirectBullet::Update() {
    if (bulletState == BulletState::Enable)
        EnableUpdate();
    else
        DisableUpdate();
    KeepShadowLevel();
}

void DirectBullet::StartLifetime() {
    // Stops the earlier countdown first, so a relaunched projectile is not ended by its old
    // lifetime.
    StopRoutine("BulletRange");
    StartRoutine("BulletRange", BulletRange());
}

void DirectBullet::SetDirection(engine::Vec2 direction) {
    // The direction's length scales the speed: at bulletSpeed 20, (1, 0) flies at 20 and (2, 0) at
    // 40.
    SetVelocity(direction * bulletSpeed);
    StartLifetime();
}

void DirectBullet::SetSortingOrder(int layerIndex) {
    if (auto* sr = spriteRenderer.Get()) sr->sortingOrder = layerIndex;
}

engine::Routine DirectBullet::BulletRange() {
    // With the defaults, 5 s at speed 20 lets an undisturbed flight cover 100 units.
    co_await engine::Wait(bulletRange);
    DestroyBullet();
}

void DirectBullet::TransitionToEnable() {
    bulletState = BulletState::Enable;
    if (spriteRenderer.Get()) gameObject().SetLayer(enableLayerIndex);
    transform().SetLocalScale({1, 1, 1});
}

void DirectBullet::TransitionToDisable() {
    // A second reflection changes nothing, so it cannot extend the lifetime.
    if (bulletState == BulletState::Disable) return;
    StopRoutine("BulletRange");
    bulletState = BulletState::Disable;
    if (spriteRenderer.Get()) gameObject().SetLayer(disableLayerIndex);
    // Goes straight left at bulletSpeed, whatever the incoming angle was.
    SetVelocity({-bulletSpeed, 0});
    transform().SetLocalScale({-1, 1, 1});
    // A fresh lifetime: a projectile turned back must still end if it meets nothing.
    StartLifetime();
}

void DirectBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    // Contacts that arrive after the projectile was used up are dropped here.
    if (IsParked() || !gameObject().activeInHierarchy()) return;
    OnContact(other.gameObject());
}

void DirectBullet::OnContact(engine::SceneObject& other) {
    // Asked before the reflected test, so it applies in both directions; a true result leaves the
    // projectile flying.
    if (bulletcontact::FogDamage(other, initialDamage, currentDamage)) {
        if (auto* f = fogTrail.Get()) f->SetActive(true);
        return;
    }
    const bool reflected = bulletState == BulletState::Disable;
    // Tags filter outgoing contacts only; a reflected projectile leaves the choice to Hit.
    if (!reflected && !other.CompareTag("Enemy") && !other.CompareTag("ItemOfEnemy")) return;
    if (bulletcontact::Hit(other, reflected, dsIndex, currentDamage)) {
        // Must come before DestroyBullet, which resets currentDamage and dsIndex and parks the
        // object.
        if (!reflected && other.CompareTag("Enemy")) OnHitEnemy(other);
        DestroyBullet();
    }
}

void DirectBullet::DestroyBullet() {
    // Makes a repeated call harmless: no second effect and no second return.
    if (IsParked()) return;
    StopRoutine("BulletRange");
    SetVelocity({0, 0});
    if (!explosionTemplate.empty())
        ExplosionOfBullet::Spawn(ExplosionOfBullet::Resolve(explosionTemplate, explosionProto_),
                                 transform().position(), transform().eulerZ(), delayTime);
    dsIndex = 0;
    currentDamage = initialDamage;
    if (auto* f = fogTrail.Get()) f->SetActive(false);
    // Restores layer and scale but starts no lifetime; the next SetDirection does that.
    TransitionToEnable();
    ResetNewState();
    ObjectPool::Return(&gameObject());
}

LW_REGISTER(DirectBullet) {
    t.Field("bulletSpeed", &DirectBullet::bulletSpeed);
    t.Field("initialDamage", &DirectBullet::initialDamage);
    t.Field("bulletRange", &DirectBullet::bulletRange);
    t.Field("fogTrail", &DirectBullet::fogTrail);
    t.Field("shadow", &DirectBullet::shadow);
    t.Field("explosionTemplate", &DirectBullet::explosionTemplate);
    t.Field("delayTime", &DirectBullet::delayTime);
    t.Field("enableLayerIndex", &DirectBullet::enableLayerIndex);
    t.Field("disableLayerIndex", &DirectBullet::disableLayerIndex);
    t.Method("DestroyBullet", &DirectBullet::DestroyBullet);
    t.Method("TransitionToDisable", &DirectBullet::TransitionToDisable);
}

}  // namespace BulletManagement
