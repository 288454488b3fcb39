// Projectiles reach the real enemies through these answers; tests may install their own.
#include "engine/core/scene_object.h"
#include "game/enemies/enemy.h"
#include "game/projectiles/hit_targets.h"

namespace {

// Builds the callbacks through which hittargets reaches the Enemy component.
hittargets::EnemyOps EnemyAnswers() {
    hittargets::EnemyOps ops;
    ops.has = [](const engine::SceneObject& o) { return o.GetComponent<Enemy>() != nullptr; };
    // This and the two callbacks below use the component unchecked, so `has` must be true first.
    ops.dsIndex = [](const engine::SceneObject& o) { return o.GetComponent<Enemy>()->DSIndex(); };
    ops.turned = [](const engine::SceneObject& o) {
        return o.GetComponent<Enemy>()->IsTransitionOppositeCamp();
    };
    ops.damage = [](engine::SceneObject& o, int damage, bool validity) {
        o.GetComponent<Enemy>()->Damage(damage, validity);
    };
    return ops;
}

// Installs the table during static initialisation; the comma expression just gives the variable a
// value.
[[maybe_unused]] const bool g_installed = (hittargets::InstallEnemy(EnemyAnswers()), true);

}  // namespace
