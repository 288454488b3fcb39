#include "game/projectiles/bullet_of_bb_1.h"

#include "engine/core/scene_object.h"
#include "game/battle/object_pool.h"
#include "game/projectiles/explosion_base.h"

namespace BulletManagement {

void BulletOfBB_1::SpawnExplosion() {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool || explosionTemplate.empty()) return;
    engine::SceneObject* fx = pool->GetObject(explosionTemplate);
    if (!fx) return;
    fx->transform().SetPosition({targetPoint.x, targetPoint.y, 0});
    // Placed and started: a blast left unstarted would never go back to the pool.
    if (auto* e = fx->GetComponent<ExplosionBase>())
        e->DamageTargetInRange();
    else
        pool->PushObject(fx);
}

LW_REGISTER(BulletOfBB_1) {
    t.Base<ThrowBullet>();
}

}  // namespace BulletManagement
