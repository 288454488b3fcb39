/*
 * Slows the enemies in a circle once, after a short delay, and then removes itself. Initialize
 * gives up the cell and starts Blow, which shows a pooled effect, collects colliders into found_
 * and applies the slowdown; ResetState cancels a blow still waiting.
 */
#include "game/props/prop_ktz.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/battle/object_pool.h"
#include "game/enemies/enemy.h"
#include "game/projectiles/explosion_auto_destroy.h"

namespace PropManagement {

// Copies the settings only. found_ starts empty with its own reserve, since its raw pointers serve
// a single blow.
Prop_KTZ::Prop_KTZ(const Prop_KTZ& o)
    : Prop(o),
      rangeEffectTemplate(o.rangeEffectTemplate),
      targetLayer(o.targetLayer),
      slowSpeed(o.slowSpeed),
      duration(o.duration) {
    found_.reserve(64);
}

void Prop_KTZ::Initialize() {
    StopAllRoutines();
    LeaveCell();
    StartRoutine("Blow", Blow());
}

void Prop_KTZ::ResetState() {
    StopAllRoutines();
    CancelInvoke();
    found_.clear();
}

void Prop_KTZ::ShowRange() {
    ObjectPool* pool = ObjectPool::Instance();
    engine::SceneObject* fx = pool ? pool->GetObject(rangeEffectTemplate) : nullptr;
    // Without a pool or an effect only the picture is lost; Blow still slows the enemies.
    if (!fx) return;
    fx->transform().SetPosition(transform().position());
    if (auto* a = fx->GetComponent<BulletManagement::AutoDestroy>()) a->StartDestroy(kRangeEffectTime);
}

engine::Routine Prop_KTZ::Blow() {
    co_await engine::Wait(kDelay);
    ShowRange();
    const engine::Vec3 p = transform().position();
    engine::Physics2D::OverlapCircleAll({p.x, p.y}, kRadius, found_, static_cast<uint32_t>(targetLayer));
    for (engine::Collider2D* c : found_) {
        if (!c || !c->hasOwner() || !c->gameObject().activeInHierarchy()) continue;
        if (Enemy* enemy = c->gameObject().GetComponent<Enemy>())
            enemy->SpecialEffect_SlowDown(slowSpeed, duration);
    }
    // Emptied before the prop goes, so no collider pointer is carried into its next use.
    found_.clear();
    DestroyProp();
}

LW_REGISTER(Prop_KTZ) {
    t.Base<Prop>();
    t.Field("rangeEffectTemplate", &Prop_KTZ::rangeEffectTemplate);
    t.Field("targetLayer", &Prop_KTZ::targetLayer);
    t.Field("slowSpeed", &Prop_KTZ::slowSpeed);
    t.Field("duration", &Prop_KTZ::duration);
}

}  // namespace PropManagement
