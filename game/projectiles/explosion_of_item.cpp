/*
 * Plays the end of an item: the burst child shows for one second, then the sprite loses opacity
 * step by step until it is invisible, and the object goes to the pool. OnCreate records the
 * sprite's colour and hides the burst, and Fade puts both back that way before the return, so a
 * reused object does not start out invisible.
 */
#include "game/projectiles/explosion_of_item.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "game/battle/object_pool.h"

namespace BulletManagement {

LW_REGISTER(ExplosionOfItem) {
    t.Field("explosion", &ExplosionOfItem::explosion);
    t.Field("fadeSpeed", &ExplosionOfItem::fadeSpeed);
    t.Method("StartDestroy", &ExplosionOfItem::StartDestroy);
}

void ExplosionOfItem::OnCreate() {
    spriteRenderer_.Reset(GetComponent<engine::SpriteRenderer>());
    if (engine::SpriteRenderer* sr = spriteRenderer_.Get()) initialColor_ = sr->color;
    if (engine::SceneObject* e = explosion.Get()) e->SetActive(false);
}

void ExplosionOfItem::StartDestroy() {
    StartRoutine("Fade", Fade());
}

engine::Routine ExplosionOfItem::Fade() {
    if (engine::SceneObject* e = explosion.Get()) e->SetActive(true);
    co_await engine::Wait(1.0);
    if (engine::SceneObject* e = explosion.Get()) e->SetActive(false);
    // A fade speed of 0 or less would never end: take the usual step instead.
    const float step = fadeSpeed > 0 ? fadeSpeed : 0.01f;
    // The renderer is fetched again after each wait because it may be gone by then. From an alpha
    // of 1 the default step of 0.01 takes about 100 fixed steps.
    while (engine::SpriteRenderer* sr = spriteRenderer_.Get()) {
        if (sr->color.a <= 0) break;
        co_await engine::NextFixedStep();
        if ((sr = spriteRenderer_.Get())) sr->color.a = std::max(0.f, sr->color.a - step);
    }
    if (engine::SpriteRenderer* sr = spriteRenderer_.Get()) sr->color = initialColor_;
    if (engine::SceneObject* e = explosion.Get()) e->SetActive(false);
    ObjectPool::Return(&gameObject());
}

}  // namespace BulletManagement
