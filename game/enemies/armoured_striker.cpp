/*
 * Picks the animator value and look of an armoured walker from its HP, and drops the armour once.
 * TransitionByHP finds the band, ShedArmour launches a pooled piece on first reaching the lowest
 * one, and ResetNewState makes the enemy intact again for reuse.
 */
#include "game/enemies/armoured_striker.h"

#include <algorithm>

#include "engine/animation/animator_hash.h"
#include "engine/core/scene_object.h"
#include "game/battle/object_pool.h"
#include "game/enemies/drop_object.h"

const int ArmouredStriker::hpPercentFloat = engine::AnimatorHash("HP_Percent");

void ArmouredStriker::ShedArmour() {
    ObjectPool* pool = ObjectPool::Instance();
    engine::SceneObject* piece = pool ? pool->GetObject(dropObjectTemplate) : nullptr;
    if (!piece) return;  // no template the pool can supply: nothing falls
    piece->transform().SetPosition(transform().position() + engine::Vec3{0, 1.5f, 0});
    if (auto* d = piece->GetComponent<DropObject>()) d->StartFall();
}

void ArmouredStriker::TransitionByHP() {
    if (!IsOnField()) return;
    // Each limit belongs to the band below it. With 400, 300, 200, 150, an HP of 400 is stage 0,
    // 250 is stage 1 and 150 is stage 3.
    const std::array<int, 4> b = Bands();
    int stage = 0;
    if (currentHP > b[0]) {
        // the top band: nothing changes
    } else if (currentHP > b[1]) {
        anim_.SetFloat(hpPercentFloat, state0_HP_Percent);
    } else if (currentHP > b[2]) {
        anim_.SetFloat(hpPercentFloat, state1_HP_Percent);
        stage = 1;
    } else if (currentHP > b[3]) {
        anim_.SetFloat(hpPercentFloat, state2_HP_Percent);
        stage = 2;
    } else {
        anim_.SetFloat(hpPercentFloat, state3_HP_Percent);
        stage = 3;
        // The flag allows one piece per life, even if the enemy is healed and weakened again.
        if (!isInWeakState) {
            isInWeakState = true;
            ShedArmour();
        }
    }
    // Only rises: healed from 180 to 350, the stage stays 2 though the animator value returns to
    // the first band's.
    lookStage_ = std::max(lookStage_, stage);
    if (currentHP <= 0) DestroyEnemy();
}

void ArmouredStriker::ResetNewState() {
    WalkingStriker::ResetNewState();
    isInWeakState = false;
    lookStage_ = 0;
    anim_.SetFloat(hpPercentFloat, 1);
}

// 0 intact, 1 intact striking, 2 first wear, 3 second wear, 4 weak.
int ArmouredStriker::LookIndex() const {
    if (lookStage_ == 0) return WalkingStriker::LookIndex();
    return lookStage_ + 1;
}

LW_REGISTER(ArmouredStriker) {
    t.Base<WalkingStriker>();
    t.Field("dropObjectTemplate", &ArmouredStriker::dropObjectTemplate);
}
