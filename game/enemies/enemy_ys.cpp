/*
 * Puts the enemy into a weak state at low health, where both updates hold it still and run Treat
 * instead of searching. Normal updates keep refilling treatTimer, so the countdown is full when
 * weakness begins, and further hits while weak do not restart it.
 */
#include "game/enemies/enemy_ys.h"

#include "engine/animation/animator_hash.h"
#include "engine/core/time.h"

const int Enemy_YS::hpPercentFloat = engine::AnimatorHash("HP_Percent");

void Enemy_YS::TransitionByHP() {
    if (!IsOnField()) return;
    if (currentHP > kWeakHP) {
        isInWeakState = false;
        anim_.SetFloat(hpPercentFloat, normalParameter);
    } else if (currentHP > 0) {
        isInWeakState = true;
        anim_.SetFloat(hpPercentFloat, weakParameter);
    } else {
        DestroyEnemy();
    }
}

void Enemy_YS::Treat() {
    treatTimer -= engine::Time::deltaTime();
    if (treatTimer > 0) return;
    treatTimer = treatDuration;
    isInWeakState = false;
    // Health is written directly, without TransitionByHP, so the weak flag and the animator value
    // are set back by hand beside it.
    currentHP = HP;
    anim_.SetFloat(hpPercentFloat, normalParameter);
}

void Enemy_YS::MoveUpdate() {
    if (isInWeakState) {
        SetVelocity({0, 0});
        Treat();
        return;
    }
    WalkingStriker::MoveUpdate();
    treatTimer = treatDuration;
}

void Enemy_YS::AttackUpdate() {
    if (isInWeakState) {
        Treat();
        SetVelocity({0, 0});
        return;
    }
    SearchTarget();
    treatTimer = treatDuration;
    SetVelocity({0, 0});
}

void Enemy_YS::OnAttackState() {
    // Becoming weak does not clear attackBool here, so the attack cycle may still reach its hit
    // frame; this check makes that hit do nothing.
    if (!isInWeakState) WalkingStriker::OnAttackState();
}

void Enemy_YS::ResetNewState() {
    WalkingStriker::ResetNewState();
    isInWeakState = false;
    treatTimer = treatDuration;
    anim_.SetFloat(hpPercentFloat, normalParameter);
}

// 0 walking, 1 striking, 2 weak.
int Enemy_YS::LookIndex() const {
    return isInWeakState ? 2 : WalkingStriker::LookIndex();
}

LW_REGISTER(Enemy_YS) {
    t.Base<WalkingStriker>();
    t.Field("treatDuration", &Enemy_YS::treatDuration);
}
