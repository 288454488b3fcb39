/*
 * Adds an effect object to the base walker and shows it only while the enemy is in the attack
 * state.
 */
#include "game/enemies/enemy_qt.h"

#include "engine/core/scene_object.h"

void Enemy_QT::ShowEffect(bool shown) {
    // Switches only on a real change, since the update methods call this repeatedly.
    if (engine::SceneObject* fx = attackEffect.Get(); fx && fx->activeSelf() != shown) fx->SetActive(shown);
}

void Enemy_QT::OnFirstActive() {
    ResetAnimation();
    ShowEffect(false);
}

void Enemy_QT::MoveUpdate() {
    if (!isInWalkBackwardState) SearchTarget();
    ShowEffect(false);
    Enemy::MoveUpdate();
}

void Enemy_QT::AttackUpdate() {
    SearchTarget();
    // Read after SearchTarget, which may have changed the state.
    ShowEffect(enemyState == EnemyState::AttackBehaviour);
    SetVelocity({0, 0});
}

void Enemy_QT::ResetNewState() {
    WalkingStriker::ResetNewState();
    ShowEffect(false);
}

LW_REGISTER(Enemy_QT) {
    t.Base<WalkingStriker>();
    t.Field("attackEffect", &Enemy_QT::attackEffect);
}
