/*
 * Runs an enemy that starts underground, travels left with its collider off to the map's left
 * edge, then surfaces and walks back to the right, striking what it meets. Dive sets isUnderground
 * and MoveUpdate clears it, choosing speed, direction and collider by it.
 */
#include "game/enemies/enemy_smr.h"

#include "engine/animation/animator_hash.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "game/battle/map_manager.h"
#include "game/enemies/enemy_sound.h"

const int Enemy_SMR::bpFloat = engine::AnimatorHash("behaviourParameter");

void Enemy_SMR::OnFirstActive() {
    // Taken from the template because moveSpeed is overwritten with ugSpeed while underground.
    newInitialMoveSpeed = templateMoveSpeed();
    ResetAnimation();
}

void Enemy_SMR::SetCollider(bool on) {
    if (engine::Collider2D* c = collider(); c && c->enabled() != on) c->SetEnabled(on);
}

void Enemy_SMR::Dive() {
    SetCollider(false);
    currentMoveDir = {-1, 0};
    // The search already faces right, the way the enemy will walk once it is up.
    currentSearchDir = {1, 0};
    anim_.SetFloat(bpFloat, ugParameter);
    isUnderground = true;
}

void Enemy_SMR::SetSortingOrder(int layerIndex) {
    Enemy::SetSortingOrder(layerIndex);
    enemysound::Play(&SoundManager::Attack_SMR_Clip);
    Dive();
}

void Enemy_SMR::ResetNewState() {
    WalkingStriker::ResetNewState();
    Dive();
}

void Enemy_SMR::MoveUpdate() {
    if (isUnderground) {
        SetCollider(false);
        initialMoveSpeed = moveSpeed = ugSpeed;
        currentMoveDir = {-1, 0};
        const MapManager* map = MapManager::Instance();
        const float leftX = map ? map->x_LeftPosition : MapManager::kDefaultLeftX;
        if (transform().position().x <= leftX) {
            // This step still moves left at ugSpeed; the collider, the new speed and the turn
            // follow on the next MoveUpdate.
            isUnderground = false;
            enemysound::Play(&SoundManager::Attack_SMR_Clip);
            anim_.SetFloat(bpFloat, moveParameter);
        } else {
            anim_.SetFloat(bpFloat, ugParameter);
        }
    } else {
        SetCollider(true);
        initialMoveSpeed = moveSpeed = newInitialMoveSpeed;
        currentMoveDir = {1, 0};
        anim_.SetFloat(bpFloat, moveParameter);
        // Blockers are searched for only above ground, and not while being walked backward.
        if (!isInWalkBackwardState) SearchTarget();
    }
    SetVelocity(currentMoveDir * moveSpeed);
}

void Enemy_SMR::AttackUpdate() {
    SetVelocity({0, 0});
    SearchTarget();
    anim_.SetFloat(bpFloat, attackParameter);
}

void Enemy_SMR::OtherMethod_TOC(int typeIndex) {
    if (typeIndex == 1) {
        const engine::Vec3 s = transform().localScale();
        // Type 1 sets the x and y scale to 1, which also removes any mirroring, and keeps z.
        transform().SetLocalScale({1, 1, s.z});
    }
}

void Enemy_SMR::DestroyEnemy() {
    if (!IsOnField()) return;
    // Underground, initialMoveSpeed holds ugSpeed, so the surface speed is put back before the
    // base method runs.
    initialMoveSpeed = newInitialMoveSpeed;
    Enemy::DestroyEnemy();
}

// 0 walking, 1 striking, 2 underground.
int Enemy_SMR::LookIndex() const {
    return isUnderground ? 2 : WalkingStriker::LookIndex();
}

LW_REGISTER(Enemy_SMR) {
    t.Base<WalkingStriker>();
    t.Field("ugSpeed", &Enemy_SMR::ugSpeed);
}
