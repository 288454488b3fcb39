/*
 * Flies one shot of a fan from launch to its return to the pool. SetSpeed launches a diagonal shot
 * that Update later straightens, and SetDirectSpeed one that is straight from the start; both
 * start the lifetime countdown. A contact either marks the shot with fog damage or ends it, and
 * TransitionToDisable turns it back with the other projectile layer. Contact and timeout both end
 * in DestroyBullet, which leaves the effect and resets the state, because the same object is
 * launched again later.
 */
#include "game/projectiles/scatter_bullet.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/object_pool.h"
#include "game/projectiles/bullet_contact.h"
#include "game/projectiles/explosion_of_bullet.h"

namespace BulletManagement {

// Used by the copy constructor, and copies settings only. Flight state, the effect list and the
// handles to the object's own components keep their defaults in the copy; OnCreate then finds the
// components. A new setting must be added here or copies will lose it.
void ScatterBullet::CopySettings(const ScatterBullet& o) {
    bulletSpeed = o.bulletSpeed;
    bulletRange = o.bulletRange;
    explosionTemplate = o.explosionTemplate;
    shadow = o.shadow;
    initialDamage = o.initialDamage;
    currentDamage = o.currentDamage;
    fogTrail = o.fogTrail;
    offset = o.offset;
    enableLayerIndex = o.enableLayerIndex;
    disableLayerIndex = o.disableLayerIndex;
}

void ScatterBullet::OnCreate() {
    spriteRenderer.Reset(GetComponent<engine::SpriteRenderer>());
    rb.Reset(GetComponent<engine::Rigidbody2D>());
    currentDamage = initialDamage;
    if (auto* f = fogTrail.Get()) f->SetActive(false);
    ExplosionOfBullet::CheckTemplate(ExplosionOfBullet::Resolve(explosionTemplate, explosionProto_));
}

void ScatterBullet::SetVelocity(engine::Vec2 v) {
    if (auto* b = rb.Get()) b->SetVelocity(v);
}

// Stopping the running countdown first gives a relaunched or turned shot its full time again.
// bulletRange is a time, not a distance: at the defaults of 5 seconds and speed 20 a shot covers
// up to 100 units.
void ScatterBullet::StartLifetime() {
    StopRoutine("BulletRange");
    StartRoutine("BulletRange", BulletRange());
}

engine::Routine ScatterBullet::BulletRange() {
    co_await engine::Wait(bulletRange);
    DestroyBullet();
}

void ScatterBullet::SetDirectSpeed() {
    isStartResetPath = false;
    SetVelocity({bulletSpeed, 0});
    StartLifetime();
}

// `dir` is scaled as it comes, so it must have length 1 for the shot to fly at bulletSpeed.
void ScatterBullet::SetSpeed(engine::Vec2 dir, engine::Vec2 shootPos) {
    direction = dir;
    shootPosition = shootPos;
    SetVelocity(dir * bulletSpeed);
    isStartResetPath = true;
    StartLifetime();
}

void ScatterBullet::Update() {
    // Only the height gained counts, up or down: a shot from y = 1 with an offset of 3 straightens
    // at y = 4 or y = -2. The flag is then cleared, so this happens once per launch, and a shot
    // that was turned back is left on its course.
    if (isStartResetPath && bulletState == BulletState::Enable &&
        std::fabs(transform().position().y - shootPosition.y) >= offset) {
        SetVelocity({bulletSpeed, 0});
        transform().SetEulerZ(0);
        isStartResetPath = false;
    }
    // The shadow is levelled each frame so that it does not tilt with a rotated shot.
    if (auto* s = shadow.Get()) s->transform().SetEulerZ(0);
}

void ScatterBullet::TransitionToEnable() {
    bulletState = BulletState::Enable;
    gameObject().SetLayer(enableLayerIndex);
    transform().SetLocalScale({1, 1, 1});
}

void ScatterBullet::TransitionToDisable() {
    // A second call must not restart the lifetime of a shot that is already flying back.
    if (bulletState == BulletState::Disable) return;
    bulletState = BulletState::Disable;
    // Without this the flag would outlive the turn and could straighten the shot forward if it
    // were enabled again.
    isStartResetPath = false;
    gameObject().SetLayer(disableLayerIndex);
    SetVelocity({-bulletSpeed, 0});
    transform().SetLocalScale({-1, 1, 1});
    StartLifetime();  // turned back, it still ends if it meets nothing
}

void ScatterBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    // Drops contacts that arrive after the shot was parked or hidden, so a spent shot does no more
    // damage.
    if (ObjectPool::IsParked(&gameObject()) || !gameObject().activeInHierarchy()) return;
    engine::SceneObject& o = other.gameObject();
    // Fog changes the damage but does not use up the shot, so it flies on with its trail showing.
    if (bulletcontact::FogDamage(o, initialDamage, currentDamage)) {
        if (auto* f = fogTrail.Get()) f->SetActive(true);
        return;
    }
    if (bulletcontact::Hit(o, bulletState == BulletState::Disable, dsIndex, currentDamage)) DestroyBullet();
}

// Ends the shot once; a second call finds it parked and returns. The effect is spawned before the
// reset because it takes the shot's current position and angle. The list holds at most the
// reserved number of handles, so it does not reallocate in play; an effect beyond that still plays
// but is not listed, and DestroyExplosion will not reach it.
void ScatterBullet::DestroyBullet() {
    if (ObjectPool::IsParked(&gameObject())) return;
    StopRoutine("BulletRange");
    SetVelocity({0, 0});
    // Drop entries whose effect has gone back already, so the list never grows.
    std::erase_if(existingExplosionList,
                  [](const engine::Handle<engine::SceneObject>& h) { return !h.Get(); });
    // The effect returns itself: parking this projectile stops its own delayed calls.
    if (engine::SceneObject* fx =
            ExplosionOfBullet::Spawn(ExplosionOfBullet::Resolve(explosionTemplate, explosionProto_),
                                     transform().position(), transform().eulerZ(), kEffectTime))
        if (existingExplosionList.size() < existingExplosionList.capacity())
            existingExplosionList.push_back(engine::LifeHandle(fx));
    isStartResetPath = false;
    dsIndex = 0;
    currentDamage = initialDamage;
    if (auto* f = fogTrail.Get()) f->SetActive(false);
    // Undoes a possible turn, restoring layer and scale before the return, so the next launch does
    // not start mirrored or on the wrong layer.
    TransitionToEnable();
    transform().SetEulerZ(0);
    ObjectPool::Return(&gameObject());
}

// Clears away the effects still showing before their own countdown ends. Handles of effects
// already returned come back empty and are skipped; without a pool the effect is just hidden.
void ScatterBullet::DestroyExplosion() {
    ObjectPool* pool = ObjectPool::Instance();
    for (auto& h : existingExplosionList)
        if (engine::SceneObject* fx = h.Get()) {
            if (pool)
                pool->PushObject(fx);
            else
                fx->SetActive(false);
        }
    existingExplosionList.clear();
}

LW_REGISTER(ScatterBullet) {
    t.Field("bulletSpeed", &ScatterBullet::bulletSpeed);
    t.Field("bulletRange", &ScatterBullet::bulletRange);
    t.Field("explosionTemplate", &ScatterBullet::explosionTemplate);
    t.Field("shadow", &ScatterBullet::shadow);
    t.Field("initialDamage", &ScatterBullet::initialDamage);
    t.Field("fogTrail", &ScatterBullet::fogTrail);
    t.Field("offset", &ScatterBullet::offset);
    t.Method("DestroyBullet", &ScatterBullet::DestroyBullet);
    t.Method("DestroyExplosion", &ScatterBullet::DestroyExplosion);
    t.Method("TransitionToDisable", &ScatterBullet::TransitionToDisable);
}

}  // namespace BulletManagement
