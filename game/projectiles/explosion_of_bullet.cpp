/*
 * Shows a pooled hit effect and sends it back after a delay. Callers pass a template from Resolve
 * to Spawn, which places the object and starts its countdown; CheckTemplate warns about templates
 * that could not return.
 */
#include "game/projectiles/explosion_of_bullet.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/resources/templates.h"
#include "game/battle/object_pool.h"
#include "game/projectiles/explosion_base.h"

namespace BulletManagement {

void ExplosionOfBullet::StartRecycle(float time) {
    // Stopped before the active test, so even a refused call cancels the old countdown.
    StopRoutine("DestroyExplosion");
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine("DestroyExplosion", DestroyExplosion(time));
}

void ExplosionOfBullet::OnDisable() {
    // A parked effect must not carry its countdown into the next use.
    StopRoutine("DestroyExplosion");
}

engine::Routine ExplosionOfBullet::DestroyExplosion(float duration) {
    co_await engine::Wait(duration);
    ObjectPool::Return(&gameObject());
}

bool ExplosionOfBullet::CheckTemplate(const engine::SceneObject* tmpl) {
    if (!tmpl) return false;
    // A blast of its own kind goes back to the pool by itself once its shell sets it off.
    if (tmpl->GetComponent<ExplosionOfBullet>() || tmpl->GetComponent<ExplosionBase>()) return true;
    // Reported at load, not per shot: the same few templates would flood the log.
    static std::vector<std::string> reported;
    // Matched by name, so two templates sharing a name give one warning.
    for (const std::string& n : reported)
        if (n == tmpl->name()) return false;
    reported.push_back(tmpl->name());
    engine::Log::Warn("hit effect template '%s' has no ExplosionOfBullet; it would never go back to the pool",
                      tmpl->name().c_str());
    return false;
}

const engine::SceneObject* ExplosionOfBullet::Resolve(const engine::TemplateRef& ref,
                                                      engine::Handle<const engine::SceneObject>& cache) {
    if (const engine::SceneObject* t = cache.Get()) return t;
    if (ref.empty()) return nullptr;
    const engine::SceneObject* t = ref.Get();
    // A null result is not a cache hit, so the next call looks the template up again.
    cache.Reset(t);
    return t;
}

// Gives null when nothing is shown: no template, no pool, no object, or an effect without
// ExplosionOfBullet.
engine::SceneObject* ExplosionOfBullet::Spawn(const engine::SceneObject* tmpl, engine::Vec3 position,
                                              float eulerZ, float duration) {
    ObjectPool* pool = ObjectPool::Instance();
    if (!tmpl || !pool) return nullptr;
    engine::SceneObject* fx = pool->GetObject(tmpl);
    if (!fx) return nullptr;
    fx->transform().SetPosition(position);
    fx->transform().SetEulerZ(eulerZ);
    if (auto* e = fx->GetComponent<ExplosionOfBullet>()) {
        e->StartRecycle(duration);
    } else {
        CheckTemplate(tmpl);
        // Put back at once, since no countdown was started for it.
        pool->PushObject(fx);
        return nullptr;
    }
    return fx;
}

LW_REGISTER(ExplosionOfBullet) {}

}  // namespace BulletManagement
