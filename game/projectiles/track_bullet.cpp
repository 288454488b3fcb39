/*
 * Flies a homing projectile from launch to its return to the pool. SetTarget aims it and starts
 * the range timer, Update re-aims it while its state is Enable, and trigger contacts deal the
 * damage. The timer and a finishing hit both end in DestroyBullet, which spawns the explosion and
 * restores the starting values for the next use. AimAt writes direction, and EnableUpdate turns it
 * into velocity.
 */
#include "game/projectiles/track_bullet.h"

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/battle/map_manager.h"
#include "game/battle/object_pool.h"
#include "game/projectiles/bullet_contact.h"
#include "game/projectiles/explosion_of_bullet.h"
#include "game/projectiles/hit_targets.h"

namespace BulletManagement {

void TrackBullet::OnCreate() {
    rb.Reset(GetComponent<engine::Rigidbody2D>());
    animator.Reset(GetComponent<engine::Animator>());
    currentDamage = initialDamage;
    if (auto* f = fogTrail.Get()) f->SetActive(false);
    if (!explosionTemplate.empty())
        ExplosionOfBullet::CheckTemplate(ExplosionOfBullet::Resolve(explosionTemplate, explosionProto_));
}

bool TrackBullet::TargetValid() const {
    const engine::SceneObject* t = trackTarget.Get();
    return t && t->activeInHierarchy() && !ObjectPool::IsParked(t) && !hittargets::IsTurned(*t);
}

// From (0, 0) to a target at (3, 4) the length is 5, so direction becomes (0.6, 0.8) and the
// bullet turns to about 53 degrees. On top of the target there is no usable heading, so direction
// becomes zero instead of being divided by almost nothing.
void TrackBullet::AimAt(const engine::SceneObject& target) {
    const engine::Vec3 a = transform().position(), b = target.transform().position();
    const engine::Vec2 d{b.x - a.x, b.y - a.y};
    direction = d.Length() < 0.00001f ? engine::Vec2{} : d.Normalized();
    UpdateDirection();
}

// The fallback reads this bullet's own right axis, so its rotation must be set before the call.
// Stopping the old timer first keeps a second call from leaving two range timers running.
void TrackBullet::SetTarget(engine::SceneObject* target) {
    if (target) {
        trackTarget = engine::LifeHandle(target);
        AimAt(*target);
    }
    // No enemy at all: fly along the shooter's forward axis rather than stand still.
    if (direction.SqrLength() == 0) direction = transform().right();
    StopRoutine("BulletRange");
    StartRoutine("BulletRange", BulletRange());
}

void TrackBullet::UpdateDirection() {
    // atan2(0, 0) gives 0, so without this test a zero direction would snap the bullet to angle 0.
    if (direction.SqrLength() > 0)
        transform().SetEulerZ(std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg);
}

void TrackBullet::Update() {
    if (bulletState == TrackBulletState::Enable)
        EnableUpdate();
    else
        DisableUpdate();
}

void TrackBullet::EnableUpdate() {
    if (TargetValid()) {
        AimAt(*trackTarget.Get());
    } else {
        // With no replacement found, direction is left as it was: the bullet flies straight on and
        // searches again on the next enabled update.
        trackTarget.Reset();
        if (MapManager* map = MapManager::Instance())
            if (engine::SceneObject* next = map->SetNearestTarget();
                next && next->activeInHierarchy() && !hittargets::IsTurned(*next)) {
                trackTarget = engine::LifeHandle(next);
                AimAt(*next);
            }
    }
    if (auto* b = rb.Get()) b->SetVelocity(direction * bulletSpeed);
    if (auto* s = shadow.Get()) s->transform().SetEulerZ(0);
}

engine::Routine TrackBullet::BulletRange() {
    // A time in seconds, not a distance: the defaults, 10 at speed 20, allow about 200 units of
    // flight.
    co_await engine::Wait(bulletRange);
    DestroyBullet();
}

void TrackBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    // A contact that arrives after the bullet was parked must not deal damage.
    if (ObjectPool::IsParked(&gameObject()) || !gameObject().activeInHierarchy()) return;
    OnContact(other.gameObject());
}

void TrackBullet::OnContact(engine::SceneObject& other) {
    // A contact taken by FogDamage goes no further: the trail lights up and the bullet flies on.
    if (bulletcontact::FogDamage(other, initialDamage, currentDamage)) {
        if (auto* f = fogTrail.Get()) f->SetActive(true);
        return;
    }
    if (bulletcontact::HitAnyLevel(other, currentDamage, true)) DestroyBullet();
}

void TrackBullet::DestroyBullet() {
    // A hit and the timer can both ask for the end; the second call must not spawn another
    // explosion or return the object twice.
    if (ObjectPool::IsParked(&gameObject())) return;
    StopRoutine("BulletRange");
    trackTarget.Reset();
    direction = {};
    if (auto* b = rb.Get()) b->SetVelocity({0, 0});
    // This has to come before the rotation is zeroed below, because the explosion takes the
    // bullet's angle.
    if (!explosionTemplate.empty())
        ExplosionOfBullet::Spawn(ExplosionOfBullet::Resolve(explosionTemplate, explosionProto_),
                                 transform().position(), transform().eulerZ(), delayTime);
    currentDamage = initialDamage;
    if (auto* f = fogTrail.Get()) f->SetActive(false);
    transform().SetEulerZ(0);
    ResetNewState();
    ObjectPool::Return(&gameObject());
}

LW_REGISTER(TrackBullet) {
    t.Field("bulletSpeed", &TrackBullet::bulletSpeed);
    t.Field("initialDamage", &TrackBullet::initialDamage);
    t.Field("bulletRange", &TrackBullet::bulletRange);
    t.Field("fogTrail", &TrackBullet::fogTrail);
    t.Field("shadow", &TrackBullet::shadow);
    t.Field("explosionTemplate", &TrackBullet::explosionTemplate);
    t.Field("delayTime", &TrackBullet::delayTime);
    t.Method("DestroyBullet", &TrackBullet::DestroyBullet);
}

}  // namespace BulletManagement
