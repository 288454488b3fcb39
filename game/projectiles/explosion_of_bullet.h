#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace engine {
class SceneObject;
struct TemplateRef;
}  // namespace engine

namespace BulletManagement {

// The short-lived hit effect a projectile leaves; it returns itself to the pool, so it never
// depends on the projectile that left it still being out.
class ExplosionOfBullet : public engine::Component {
    LW_COMPONENT(ExplosionOfBullet)
public:
    void StartRecycle(float time);
    void OnDisable() override;

    // Takes an effect from the pool at `position` with `eulerZ` and starts its countdown.
    // An effect template without this component is parked again at once (and was reported).
    static engine::SceneObject* Spawn(const engine::SceneObject* tmpl, engine::Vec3 position, float eulerZ,
                                      float duration);
    // Reports once per template name when `tmpl` lacks this component.
    static bool CheckTemplate(const engine::SceneObject* tmpl);
    // The template behind `ref`, looked up by name once and kept: shots must not search by name.
    static const engine::SceneObject* Resolve(const engine::TemplateRef& ref,
                                              engine::Handle<const engine::SceneObject>& cache);

private:
    engine::Routine DestroyExplosion(float duration);
};

}  // namespace BulletManagement
