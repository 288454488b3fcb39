#pragma once
#include "engine/core/handle.h"
#include "game/enemies/enemy.h"

// What every walking kind shares: the forward ray that finds a blocker, the strike on it, and
// (for kinds drawn without an animator) the attack cycle whose hit frame calls OnAttackState.
class WalkingStriker : public Enemy {
    LW_COMPONENT(WalkingStriker)
public:
    enum SoundKind { kSoundNone = 0, kSoundAttack = 1, kSoundHit = 2 };

    engine::Handle<engine::SceneObject> startPoint;
    int enableHitMask1 = 1 << battlelayers::kCharacter;  // blockers on the enemy side
    int enableHitMask2 = 1 << battlelayers::kEnemy;      // blockers once fighting for defenders
    int enableHitMask = 1 << battlelayers::kCharacter;
    int damage = 20;
    float rayLength = 2.5f;
    int strikeSound = kSoundAttack;
    // The attack cycle: its length in seconds at playback speed 1 and the time of the hit.
    float attackClipLength = 1;
    float attackHitTime = 0.5f;

    engine::SceneObject* target() const { return targetObject.Get(); }
    virtual void SearchTarget();
    void OnAttackState() override;

protected:
    void OnFirstActive() override { ResetAnimation(); }
    void MoveUpdate() override;
    void AttackUpdate() override;
    void ResetNewState() override;
    int LookIndex() const override;
    void AdvanceClip(float dt) override;

    // The object the forward ray hits now, or nullptr.
    engine::SceneObject* CastForward();
    // The standard strike: a defender may hurt the striker back; a converted enemy takes it.
    void StandardStrike(int amount);
    void StrikeAnyway(int amount, bool honourHurtBack);
    void PlayStrikeSound() const;
    bool attacking() const { return anim_.GetBool(attackBool); }

    engine::Handle<engine::SceneObject> targetObject;  // life handle
    bool clipStrikes_ = true;
    float clipTime_ = 0;
};
