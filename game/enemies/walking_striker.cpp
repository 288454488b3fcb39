/*
 * Looks ahead with a short ray and lets the result drive the enemy: SearchTarget stores the hit
 * and enters the attack state, or clears it and returns to moving. The hit frame, from a real
 * animator clip or from AdvanceClip, calls OnAttackState, which casts again before it deals
 * damage. ResetNewState clears the target, the attack flag and the clip time between lives.
 */
#include "game/enemies/walking_striker.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/characters/character.h"
#include "game/enemies/enemy_sound.h"

using engine::SceneObject;

SceneObject* WalkingStriker::CastForward() {
    // Chosen afresh on each cast, so a change of camp takes effect at the next search or strike.
    enableHitMask = isTransitionOppositeCamp ? enableHitMask2 : enableHitMask1;
    const SceneObject* from = startPoint.Get();
    const engine::Vec3 o = from ? from->transform().position() : transform().position();
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast({o.x, o.y}, currentSearchDir, rayLength,
                                   static_cast<uint32_t>(enableHitMask), engine::StartInColliders::Ignore);
    if (!hit || !hit.collider->hasOwner()) return nullptr;
    SceneObject* obj = &hit.collider->gameObject();
    return obj == &gameObject() ? nullptr : obj;
}

void WalkingStriker::SearchTarget() {
    if (SceneObject* hit = CastForward()) {
        // The life handle is kept while the same object stays in front, and made anew only for a
        // different one.
        if (!targetObject.Is(hit)) targetObject = engine::LifeHandle(hit);
        TransitionToAttackState();
        anim_.SetBool(attackBool, true);
    } else {
        targetObject.Reset();
        TransitionToMoveState();
    }
}

void WalkingStriker::MoveUpdate() {
    // Walking backward skips the search, so a blocker ahead cannot switch the enemy to attacking.
    if (!isInWalkBackwardState) SearchTarget();
    Enemy::MoveUpdate();
}

void WalkingStriker::AttackUpdate() {
    SearchTarget();
    SetVelocity({0, 0});
}

void WalkingStriker::ResetNewState() {
    anim_.SetBool(attackBool, false);
    targetObject.Reset();
    clipTime_ = 0;
}

int WalkingStriker::LookIndex() const {
    return attacking() && enemyState == EnemyState::AttackBehaviour ? 1 : 0;
}

void WalkingStriker::PlayStrikeSound() const {
    if (strikeSound == kSoundAttack) enemysound::Play(&SoundManager::Attack_EnemyClip);
    if (strikeSound == kSoundHit) enemysound::Play(&SoundManager::Hit_EnemyClip);
}

void WalkingStriker::OnAttackState() {
    StandardStrike(damage);
}

void WalkingStriker::StandardStrike(int amount) {
    StrikeAnyway(amount, true);
}

void WalkingStriker::StrikeAnyway(int amount, bool honourHurtBack) {
    if (!IsOnField()) return;
    SceneObject* t = targetObject.Get();
    // Only a target of the same life, still active and still the first thing on the ray.
    if (!t || !t->activeInHierarchy() || CastForward() != t) return;
    PlayStrikeSound();
    // The collider may sit on a child, hence the search through parents. The striker is hurt back
    // only when the defender's Damage returns true and the caller allows it; an enemy target never
    // hurts back.
    if (auto* c = t->GetComponentInParent<CharacterManagement::Character>()) {
        if (c->Damage(amount) && honourHurtBack) Damage(kHurtBackDamage, false);
    } else if (auto* e = t->GetComponentInParent<Enemy>()) {
        e->Damage(amount, false);
    }
}

void WalkingStriker::AdvanceClip(float dt) {
    if (hasAnimator()) return;  // the real clip calls OnAttackState by itself
    // Leaving the attack rewinds the cycle, so the next attack begins at 0 and waits the full time
    // to its hit.
    if (enemyState != EnemyState::AttackBehaviour || !attacking() || attackClipLength <= 0) {
        clipTime_ = 0;
        return;
    }
    const float before = clipTime_;
    // The playback speed scales time: at speed 2, a hit time of 0.5 is reached after 0.25 s.
    clipTime_ += dt * anim_.GetFloat(attackSpeedFloat, 1);
    // True only for the step that crosses the hit time: 0.48 to 0.52 strikes at 0.5, while the
    // next step starts at 0.52 and does not. It is worked out before the wrap below, which would
    // turn a step from 0.4 to 1.1 into 0.1 and lose the hit.
    const bool hits = before < attackHitTime && clipTime_ >= attackHitTime;
    if (clipTime_ >= attackClipLength) clipTime_ -= attackClipLength;
    if (hits && clipStrikes_) OnAttackState();
}

LW_REGISTER(WalkingStriker) {
    t.Base<Enemy>();
    t.Field("startPoint", &WalkingStriker::startPoint);
    t.Field("enableHitMask1", &WalkingStriker::enableHitMask1);
    t.Field("enableHitMask2", &WalkingStriker::enableHitMask2);
    t.Field("damage", &WalkingStriker::damage);
    t.Field("rayLength", &WalkingStriker::rayLength);
    t.Field("strikeSound", &WalkingStriker::strikeSound);
    t.Field("attackClipLength", &WalkingStriker::attackClipLength);
    t.Field("attackHitTime", &WalkingStriker::attackHitTime);
}
