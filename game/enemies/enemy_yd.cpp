/*
 * Alternates between open and shielded on two clocks. ShieldTimer counts the open time with
 * deltaTime from the move and attack updates; FixedUpdate counts the shielded time in fixed steps.
 * isReleaseSkill passes the turn between them, so only one clock runs at a time.
 */
#include "game/enemies/enemy_yd.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

void Enemy_YD::ShowShield(bool shown) {
    if (engine::SceneObject* s = shield.Get()) s->SetActive(shown);
}

void Enemy_YD::OnFirstActive() {
    WalkingStriker::OnFirstActive();
    releaseSkillTimer = releaseSkillInterval;
    ShowShield(false);
}

void Enemy_YD::ShieldTimer() {
    if (isReleaseSkill) return;
    if (releaseSkillTimer > 0) releaseSkillTimer -= engine::Time::deltaTime();
    if (releaseSkillTimer > 0) return;
    isReleaseSkill = true;
    // Refilled now but left untouched while the shield is up, because of the early return above;
    // the next open phase then starts from the full interval.
    releaseSkillTimer = releaseSkillInterval;
    ShowShield(true);
    isInProtectedState = true;
    shieldLeft_ = skillDuration;
}

void Enemy_YD::FixedUpdate() {
    Enemy::FixedUpdate();
    if (!isReleaseSkill) return;
    shieldLeft_ -= engine::Time::fixedDeltaTime();
    if (shieldLeft_ > 0) return;
    ShowShield(false);
    isInProtectedState = false;
    isReleaseSkill = false;
}

void Enemy_YD::MoveUpdate() {
    WalkingStriker::MoveUpdate();
    ShieldTimer();
}

void Enemy_YD::AttackUpdate() {
    WalkingStriker::AttackUpdate();
    ShieldTimer();
}

// A life that ended under the shield would otherwise hand its protection and remaining time to the
// next one.
void Enemy_YD::ResetNewState() {
    WalkingStriker::ResetNewState();
    ShowShield(false);
    isReleaseSkill = false;
    isInProtectedState = false;
    releaseSkillTimer = releaseSkillInterval;
    shieldLeft_ = 0;
}

// 0 open, 1 striking, 2 shielded.
int Enemy_YD::LookIndex() const {
    return isReleaseSkill ? 2 : WalkingStriker::LookIndex();
}

LW_REGISTER(Enemy_YD) {
    t.Base<WalkingStriker>();
    t.Field("shield", &Enemy_YD::shield);
    t.Field("releaseSkillInterval", &Enemy_YD::releaseSkillInterval);
    t.Field("skillDuration", &Enemy_YD::skillDuration);
}
