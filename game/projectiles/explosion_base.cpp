#include "game/projectiles/explosion_base.h"

#include "engine/core/scene_object.h"
#include "game/battle/object_pool.h"
#include "game/sound/sound_manager.h"

namespace BulletManagement {

void ExplosionBase::OnCreate() {
    if (engine::SceneObject* z = damageRange.Get()) z->SetActive(false);
}

void ExplosionBase::OnDisable() {
    // Parked mid-blast: the next user gets a quiet zone.
    running_ = false;
    if (engine::SceneObject* z = damageRange.Get()) z->SetActive(false);
}

void ExplosionBase::PlayCue() {
    if (SoundManager* s = SoundManager::Instance()) s->Explosin_BBClip();
}

void ExplosionBase::DamageTargetInRange() {
    if (running_) return;  // one blast per hand-out
    running_ = true;
    PlayCue();
    Extra();
    if (engine::SceneObject* z = damageRange.Get()) {
        z->SetActive(false);  // switching it on again makes every overlap a fresh entry
        z->SetActive(true);
    }
    StartRoutine("End", EndRoutine());
}

engine::Routine ExplosionBase::EndRoutine() {
    co_await engine::Wait(kZoneTime);
    if (engine::SceneObject* z = damageRange.Get()) z->SetActive(false);
    co_await engine::Wait(LingerTime());
    running_ = false;
    ObjectPool::Return(&gameObject());
}

}  // namespace BulletManagement
