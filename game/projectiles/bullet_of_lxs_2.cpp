/*
 * Handles a contact in order: fog only changes the damage and shows the trail, a refused target
 * lets the shot fly on, and an accepted hit ends it, with splinters unless it was reflected.
 */
#include "game/projectiles/bullet_of_lxs_2.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/battle/object_pool.h"
#include "game/projectiles/bullet_contact.h"
#include "game/projectiles/bullet_of_lxs_splinter.h"

namespace BulletManagement {

void BulletOfLXS_2::OnContact(engine::SceneObject& other) {
    if (IsParked()) return;
    if (bulletcontact::FogDamage(other, initialDamage, currentDamage)) {
        if (auto* f = fogTrail.Get()) f->SetActive(true);
        return;
    }
    const bool reflected = bulletState == BulletState::Disable;
    if (!reflected && !other.CompareTag("Enemy") && !other.CompareTag("ItemOfEnemy")) return;
    if (!bulletcontact::Hit(other, reflected, dsIndex, currentDamage)) return;
    // The burst comes before DestroyBullet because it reads this shot's position and terrain
    // level.
    if (!reflected) SpawnSmallBullet(&other);
    DestroyBullet();
}

void BulletOfLXS_2::SpawnSmallBullet(engine::SceneObject* hit) {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool || smallBulletTemplate.empty()) return;
    const engine::Vec3 at = transform().position();
    for (int i = 0; i < kSplinters; ++i) {
        // A draw of 90 degrees gives a = 1.571, the direction (0, 1), and below a Z turn of 90
        // degrees again.
        const float a = engine::Random::Range(0.f, 360.f) * 3.14159265f / 180.f;
        const engine::Vec2 d{std::cos(a), std::sin(a)};
        engine::SceneObject* o = pool->GetObject(smallBulletTemplate);
        if (!o) return;
        auto* b = o->GetComponent<DirectBullet>();
        if (!b) {
            // A template without a DirectBullet goes straight back to the pool, and no further
            // splinters are tried.
            pool->PushObject(o);
            return;
        }
        o->transform().SetPosition(at);
        o->transform().SetEulerZ(a * 180.f / 3.14159265f);
        // Any other DirectBullet kind still flies, but does not spare `hit`.
        if (auto* s = dynamic_cast<BulletOfLXS_Splinter*>(b)) s->ignore.Reset(hit);
        b->SetDSIndex(dsIndex);  // a splinter flies on its parent's terrain level
        b->SetDirection(d);
    }
}

LW_REGISTER(BulletOfLXS_2) {
    t.Base<DirectBullet>();
    t.Field("smallBulletTemplate", &BulletOfLXS_2::smallBulletTemplate);
}

}  // namespace BulletManagement
