/*
 * Uses one collider as both the shield's touch area and its on/off flag: SetState switches it and
 * isBlocking reads it back. While it is on, a tagged defender projectile that enters is told to
 * disable itself. The animators below the shield are collected once in OnCreate and share one play
 * speed.
 */
#include "game/enemies/jgx_gds.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_hash.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "game/projectiles/direct_bullet.h"
#include "game/projectiles/scatter_bullet.h"

const int JGX_GDS::speedFloat = engine::AnimatorHash("playSpeed");

void JGX_GDS::OnCreate() {
    coll_.Reset(GetComponent<engine::Collider2D>());
    animators_.clear();
    std::vector<engine::Animator*> found;
    for (engine::Transform* ch : transform().children())
        ch->gameObject().GetComponentsInChildren(found, true);
    for (engine::Animator* a : found)
        animators_.emplace_back(a);
}

void JGX_GDS::OnEnable() {
    // Each enable raises the shield again, even if SetState(false) was the last call before.
    SetState(true);
}

void JGX_GDS::SetPlaySpeed(float speed) {
    playSpeed_ = speed;
    // Animators that are gone or lack the parameter are skipped; playSpeed_ keeps the value either
    // way.
    for (auto& h : animators_)
        if (engine::Animator* a = h.Get(); a && a->HasParameter(speedFloat)) a->SetFloat(speedFloat, speed);
}

void JGX_GDS::SetState(bool validity) {
    if (engine::Collider2D* c = coll_.Get()) c->SetEnabled(validity);
}

void JGX_GDS::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!isBlocking() || !other.hasOwner() || !other.gameObject().CompareTag("BulletOfCharacter")) return;
    engine::SceneObject& b = other.gameObject();
    if (auto* d = b.GetComponent<BulletManagement::DirectBullet>()) {
        // Only a projectile still in the Enable state is turned back, so one already on its way
        // out does not start the transition twice.
        if (d->bulletState == BulletManagement::BulletState::Enable) d->TransitionToDisable();
    } else if (auto* s = b.GetComponent<BulletManagement::ScatterBullet>()) {
        if (s->bulletState == BulletManagement::BulletState::Enable) s->TransitionToDisable();
    }
}

bool JGX_GDS::isBlocking() const {
    const engine::Collider2D* c = coll_.Get();
    return c && c->enabled();
}

LW_REGISTER(JGX_GDS) {}
