/*
 * Switches damage and the HP_Percent animator value together as health falls. currentDamage also
 * serves as the mounted flag that isMounted and LookIndex read, so damage1 and damage2 must differ
 * for the two forms to be told apart.
 */
#include "game/enemies/enemy_yr.h"

#include "engine/animation/animator_hash.h"

const int Enemy_YR::hpPercentFloat = engine::AnimatorHash("HP_Percent");

void Enemy_YR::OnFirstActive() {
    ResetAnimation();
    currentDamage = damage1;
}

void Enemy_YR::TransitionByHP() {
    if (!IsOnField()) return;
    if (currentHP > kTopBand) return;
    // 501 HP is still mounted with damage1, 500 is on foot with damage2, and 0 destroys the enemy.
    if (currentHP > kMountBand) {
        anim_.SetFloat(hpPercentFloat, state0_HP_Percent);
        currentDamage = damage1;
    } else if (currentHP > 0) {
        anim_.SetFloat(hpPercentFloat, state1_HP_Percent);
        currentDamage = damage2;
    } else {
        DestroyEnemy();
    }
}

void Enemy_YR::ResetNewState() {
    WalkingStriker::ResetNewState();
    anim_.SetFloat(hpPercentFloat, 1);
    currentDamage = damage1;
}

// 0 mounted, 1 mounted striking, 2 on foot.
int Enemy_YR::LookIndex() const {
    return isMounted() ? WalkingStriker::LookIndex() : 2;
}

LW_REGISTER(Enemy_YR) {
    t.Base<WalkingStriker>();
    t.Field("damage1", &Enemy_YR::damage1);
    t.Field("damage2", &Enemy_YR::damage2);
}
