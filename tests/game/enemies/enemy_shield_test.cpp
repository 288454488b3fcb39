/*
 * Fires a straight projectile at a shield bearer and checks who takes it. The bullet comes from
 * the same pool as the enemy and flies right while the bearer faces it from x = 6. The shield must
 * disable the bullet before it reaches the body, and a bearer who changes camp must stop blocking.
 */
#include <gtest/gtest.h>

#include "engine/physics/rigidbody2d.h"
#include "engine/resources/templates.h"
#include "game/enemies/enemy_gds.h"
#include "game/enemies/jgx_gds.h"
#include "game/projectiles/direct_bullet.h"
#include "game/projectiles/projectile_templates.h"
#include "game/projectiles/track_bullet.h"
#include "tests/game/enemies/enemy_fixture.h"

using namespace enemytest;
using BulletManagement::BulletState;

namespace {
// Places a pooled projectile like the enemies, transform and body together, and sends direct
// bullets to the right.
engine::SceneObject* Fire(ObjectPool* pool, const char* kind, engine::Vec2 at) {
    engine::SceneObject* b = pool->GetObject(engine::Templates::Find(kind));
    b->transform().SetPosition({at.x, at.y, 0});
    if (auto* rb = b->GetComponent<engine::Rigidbody2D>()) rb->SetPosition(at);
    if (auto* d = b->GetComponent<BulletManagement::DirectBullet>()) d->SetDirection({1, 0});
    return b;
}
}  // namespace

TEST_F(EnemyField, TheShieldTurnsAStraightProjectileBackButNotOnceTheBearerIsConverted) {
    projectiletemplates::Ensure();
    auto* gds = Spawn<Enemy_GDS>("Enemy_GDS", {6, 0});
    Frames(1);
    auto* bullet =
        Fire(pool, projectiletemplates::kStraight, {0, 0})->GetComponent<BulletManagement::DirectBullet>();
    ASSERT_NE(bullet, nullptr);
    // Half a second has to be enough for the bullet to reach the shield.
    Step(0.5f);
    EXPECT_EQ(bullet->bulletState, BulletState::Disable) << "reflected by the shield";
    EXPECT_EQ(gds->CurrentHP(), gds->HP) << "the bearer behind it is not hit";
    gds->SpecialEffect_TransitionOppositeCamp(1, 0, true, false);
    EXPECT_FALSE(gds->shield()->isBlocking());
}
