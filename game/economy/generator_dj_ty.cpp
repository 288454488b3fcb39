/*
 * Uses the collider's enabled flag as the link's only on/off state. Creation leaves it off, and
 * SetTargetIndex stores the generator's index before turning it on. An enemy entering the trigger
 * then either drains that generator through PowerManager or sets off the reAim callback.
 */
#include "game/economy/generator_dj_ty.h"

#include "engine/core/scene_object.h"
#include "game/economy/power_manager.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_sound.h"

void DJ_TY::OnCreate() {
    coll_.Reset(GetComponent<engine::Collider2D>());
    TurnOffTY();
}

void DJ_TY::SetTargetIndex(int index) {
    targetIndex = index;
    if (engine::Collider2D* c = coll_.Get()) c->SetEnabled(true);
}

void DJ_TY::TurnOffTY() {
    if (engine::Collider2D* c = coll_.Get()) c->SetEnabled(false);
}

bool DJ_TY::isOn() const {
    const engine::Collider2D* c = coll_.Get();
    return c && c->enabled();
}

void DJ_TY::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.hasOwner()) return;
    auto* enemy = other.gameObject().GetComponent<Enemy>();
    PowerManager* pm = PowerManager::Instance();
    // An enemy that fails one of these checks neither drains the generator nor causes a new aim.
    if (!enemy || !pm || !enemy->IsOnField() || enemy->IsTransitionOppositeCamp()) return;
    if (pm->GetDJ_Activeness(targetIndex)) {
        enemysound::Play(&SoundManager::DJClip);
        pm->UpdateElectricViews(targetIndex, kDrain, false);
        enemy->DestroyEnemy();
    } else if (reAim) {
        reAim();  // the enemy is left alone
    }
}

LW_REGISTER(DJ_TY) {
    t.Field("targetIndex", &DJ_TY::targetIndex);
}
