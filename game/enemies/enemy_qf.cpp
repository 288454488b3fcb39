/*
 * Drives an enemy that charges in, spends the charge on one heavy blow and then walks on slowly.
 * The flag isSprint ties this together: MoveUpdate picks its speeds by it, AttackUpdate calls
 * OpeningBlow while it is false, and the blow sets it until ResetNewState clears it. Wear follows
 * HP separately through TransitionByHP, which drops a piece once and ends in DestroyEnemy at zero.
 */
#include "game/enemies/enemy_qf.h"

#include <algorithm>

#include "engine/animation/animator_hash.h"
#include "engine/core/scene_object.h"
#include "game/battle/object_pool.h"
#include "game/characters/character.h"
#include "game/enemies/drop_object.h"
#include "game/enemies/enemy_effect.h"
#include "game/enemies/enemy_sound.h"

const int Enemy_QF::moveStateFloat = engine::AnimatorHash("MoveState");
const int Enemy_QF::hpPercentFloat = engine::AnimatorHash("HP_Percent");

void Enemy_QF::OnCreate() {
    Enemy::OnCreate();
    if (engine::Transform* sp = transform().Find("StartPoint")) startPoint.Reset(&sp->gameObject());
    ResetAnimation();
    anim_.SetFloat(hpPercentFloat, hpPercent_1);
}

void Enemy_QF::MoveUpdate() {
    // True means the charge is already spent, so false selects the fast values: 4 before the blow
    // and 0.4 after it by default.
    const float speed = isSprint ? newInitialMoveSpeed : sprintSpeed;
    const float animSpeed = isSprint ? initialMoveSpeed_Animator : sprintSpeed_Animator;
    anim_.SetFloat(moveStateFloat, isSprint ? moveState_1 : moveState_2);
    initialMoveSpeed = speed;
    moveSpeed_Animator = animSpeed;
    // A running slow or excited effect keeps its own moveSpeed; only the base value changes under
    // it.
    if (!isInSlowDownState && !isInExcitedState) moveSpeed = speed;
    WalkingStriker::MoveUpdate();
}

void Enemy_QF::AttackUpdate() {
    if (!isSprint)
        OpeningBlow();
    else
        anim_.SetBool(attackBool, true);
    if (!IsOnField()) return;
    SearchTarget();
    SetVelocity({0, 0});
}

void Enemy_QF::OpeningBlow() {
    enemysound::Play(&SoundManager::Attack_QF_Clip);
    if (ObjectPool* pool = ObjectPool::Instance())
        if (engine::SceneObject* fx = pool->GetObject(hitEffectTemplate)) {
            // The effect appears half a unit ahead of the enemy, along its search direction.
            const engine::Vec3 p = transform().position();
            fx->transform().SetPosition(
                {p.x + currentSearchDir.x * 0.5f, p.y + currentSearchDir.y * 0.5f, 0});
            if (auto* e = fx->GetComponent<EnemyEffect>()) e->DestroyExplosion(0.5f);
        }
    engine::SceneObject* t = targetObject.Get();
    if (t && t->activeInHierarchy()) {
        auto* c = t->GetComponentInParent<CharacterManagement::Character>();
        // Characters are hit only while the enemy is on its first side; after a change of side the
        // blow looks for an Enemy instead.
        if (!isTransitionOppositeCamp && c)
            c->Damage(kOpeningBlow);  // the charge ignores being hurt back
        else if (auto* e = t->GetComponentInParent<Enemy>())
            e->Damage(kOpeningBlow, false);
    }
    initialMoveSpeed = newInitialMoveSpeed;
    moveSpeed_Animator = initialMoveSpeed_Animator;
    // While slowed, the animator keeps the speed it has.
    if (!isInSlowDownState) anim_.SetFloat(moveSpeedFloat, initialMoveSpeed_Animator);
    isSprint = true;
    TransitionToMoveState();
}

// Sorts current HP into wear bands, each with its upper bound included. With 1500 HP the parameter
// becomes 2 and the stage 1; with exactly 500 they become 0 and 3. Above 3000 the parameter is
// left as it was.
void Enemy_QF::TransitionByHP() {
    if (!IsOnField()) return;
    int stage = 0;
    if (currentHP > 3000) {
    } else if (currentHP > 2000) {
        anim_.SetFloat(hpPercentFloat, hpPercent_1);
    } else if (currentHP > 1000) {
        anim_.SetFloat(hpPercentFloat, hpPercent_2);
        stage = 1;
    } else if (currentHP > kArmourHP) {
        anim_.SetFloat(hpPercentFloat, hpPercent_3);
        stage = 2;
    } else {
        anim_.SetFloat(hpPercentFloat, hpPercent_4);
        stage = 3;
        // The flag lets the piece fall once per life, even if HP rises above 500 and drops again.
        if (!isInWeakState) {
            isInWeakState = true;
            ObjectPool* pool = ObjectPool::Instance();
            if (engine::SceneObject* piece = pool ? pool->GetObject(dropObjectTemplate) : nullptr) {
                piece->transform().SetPosition(transform().position() + engine::Vec3{0, 1.5f, 0});
                if (auto* d = piece->GetComponent<DropObject>()) d->StartFall();
            }
        }
    }
    // The look never goes back within a life: healing from 700 to 1500 returns the parameter to 2,
    // but the stage stays 2.
    lookStage_ = std::max(lookStage_, stage);
    // Checked last, so a hit that takes HP from 1500 straight to 0 still drops the piece first.
    if (currentHP <= 0) DestroyEnemy();
}

void Enemy_QF::DestroyEnemy() {
    if (!IsOnField()) return;
    // The next life starts with the charge.
    initialMoveSpeed = sprintSpeed;
    moveSpeed_Animator = sprintSpeed_Animator;
    Enemy::DestroyEnemy();
}

void Enemy_QF::ResetNewState() {
    WalkingStriker::ResetNewState();
    isInWeakState = false;
    lookStage_ = 0;
    anim_.SetFloat(moveStateFloat, moveState_2);
    anim_.SetFloat(hpPercentFloat, hpPercent_1);
    // Arms the charge and its opening blow again.
    isSprint = false;
}

void Enemy_QF::PlayHitSound() {
    if (currentHP > kArmourHP)
        enemysound::Play(&SoundManager::JSHitClip);
    else
        enemysound::Play(&SoundManager::BulletHitClip);
}

// 0 charging, 1 walking, 2 striking, 3 first wear, 4 second wear, 5 weak.
int Enemy_QF::LookIndex() const {
    // Worn stages 1 to 3 map to looks 3 to 5 and take priority over charging, walking and
    // striking.
    if (lookStage_ > 0) return lookStage_ + 2;
    if (!isSprint) return 0;
    return WalkingStriker::LookIndex() + 1;
}

LW_REGISTER(Enemy_QF) {
    t.Base<WalkingStriker>();
    t.Field("sprintSpeed", &Enemy_QF::sprintSpeed);
    t.Field("sprintSpeed_Animator", &Enemy_QF::sprintSpeed_Animator);
    t.Field("newInitialMoveSpeed", &Enemy_QF::newInitialMoveSpeed);
    t.Field("initialMoveSpeed_Animator", &Enemy_QF::initialMoveSpeed_Animator);
    t.Field("dropObjectTemplate", &Enemy_QF::dropObjectTemplate);
    t.Field("hitEffectTemplate", &Enemy_QF::hitEffectTemplate);
}
