/*
 * Flies the game's projectiles through a small world and checks their paths, their hits and their
 * return to the object pool. A typical test takes a shot from the pool, places and aims it, steps
 * the engine by a number of frames, then reads the shot, the hits the enemy recorded and the
 * pool's parked counts. A parked object is kept for reuse, so a pointer taken before the hit still
 * serves afterwards to see what the reset restored. Sixty frames make one second, which is how
 * distances and lifetimes turn into the frame counts used here.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/resources/templates.h"
#include "game/battle/map_manager.h"
#include "game/battle/object_pool.h"
#include "game/battle/search_all_targets_in_map.h"
#include "game/characters/character_dummy.h"
#include "game/characters/defender_templates.h"
#include "game/projectiles/direct_bullet.h"
#include "game/projectiles/explosion_of_bullet.h"
#include "game/projectiles/fog_area.h"
#include "game/projectiles/projectile_templates.h"
#include "game/projectiles/rotaion_bullet.h"
#include "game/projectiles/scatter_bullet.h"
#include "game/projectiles/throw_bullet.h"
#include "game/projectiles/track_bullet.h"
#include "tests/game/projectiles/projectile_test_support.h"

using namespace engine;
using namespace BulletManagement;
namespace pt = projectiletemplates;
using projtest::TestEnemy;

namespace {

// gtest builds a new fixture for each test, so the engine and world start fresh. Build creates
// scene objects and therefore runs in SetUp, once the Engine member exists.
struct ProjectileFixture : ::testing::Test {
    Engine e;
    projtest::World w;
    void SetUp() override { w.Build(); }

    // Takes the shot from the pool rather than creating it, so that its end can be observed as
    // parking. The level defaults to 0 and the direction is along +x, so targets belong on the
    // positive side.
    DirectBullet* Straight(Vec3 at, int ds = 0) {
        SceneObject* o = w.pool->GetObject(pt::kStraight);
        o->transform().SetPosition(at);
        auto* b = o->GetComponent<DirectBullet>();
        b->SetDSIndex(ds);
        b->SetDirection({1, 0});
        return b;
    }
    // A trigger half a unit wide and four tall: a shot along y = 0 is sure to cross it but is not
    // stopped by it.
    SceneObject* Fog(Vec3 at) {
        SceneObject* f = CreateObject("Fog");
        f->transform().SetPosition(at);
        auto* c = f->AddComponent<BoxCollider2D>();
        c->size = {0.5f, 4};
        c->isTrigger = true;
        f->AddComponent<FogArea>();
        return f;
    }
    // Reports the enemy to the detector directly instead of waiting for an overlap. Homing tests
    // need this before they ask the map for a nearest target.
    void Detect(SceneObject* enemy) { w.map->detector()->TargetEntered(*enemy); }
};

TEST_F(ProjectileFixture, AStraightShotHurtsAnEnemyOfItsLevelAndParksWithItsEffect) {
    // The enemy's box is one unit wide, so it begins at x = 2.5. At 20 units a second the 20
    // frames below would carry the shot about 6.7 units, well past that edge.
    SceneObject* enemy = projtest::MakeEnemy({3, 0, 0}, 1);
    DirectBullet* b = Straight({0, 0, 0}, 1);
    e.Step(20);
    auto* t = enemy->GetComponent<TestEnemy>();
    EXPECT_EQ(t->hits, 1);
    EXPECT_EQ(t->lastDamage, 20);
    EXPECT_TRUE(t->lastValidity) << "a straight hit plays the bullet-hit cue";
    EXPECT_TRUE(ObjectPool::IsParked(&b->gameObject()));
    EXPECT_EQ(b->DSIndex(), 0) << "destruction resets the level";
    EXPECT_EQ(w.pool->ParkedCount(pt::kHitSpark), 0) << "the effect is still showing";
    // The hit effect outlives the shot and returns to the pool on its own, which is why its parked
    // count goes from 0 to 1 only after more frames.
    e.Step(20);
    EXPECT_EQ(w.pool->ParkedCount(pt::kHitSpark), 1);
}

TEST_F(ProjectileFixture, EnemiesOfAnotherLevelArePassedItemsAreHitOnAny) {
    // The enemy of level 2 stands in front of the item, so the level 0 shot has to cross its box
    // unharmed to reach the item. The item's level 7 differs as well, which shows that items are
    // hit without a level match.
    SceneObject* other = projtest::MakeEnemy({2, 0, 0}, 2);
    SceneObject* item = projtest::MakeEnemy({5, 0, 0}, 7, "ItemOfEnemy");
    DirectBullet* b = Straight({0, 0, 0}, 0);
    e.Step(30);
    EXPECT_EQ(other->GetComponent<TestEnemy>()->hits, 0);
    EXPECT_EQ(item->GetComponent<TestEnemy>()->hits, 1);
    EXPECT_TRUE(ObjectPool::IsParked(&b->gameObject()));
}

TEST_F(ProjectileFixture, AShotThatMeetsNothingEndsAfterItsLifetime) {
    DirectBullet* b = Straight({0, 0, 0});
    e.Step(299);  // 5 s is 300 frames; one frame of tolerance for the step phase
    EXPECT_FALSE(ObjectPool::IsParked(&b->gameObject()));
    e.Step(2);
    EXPECT_TRUE(ObjectPool::IsParked(&b->gameObject()));
}

TEST_F(ProjectileFixture, FogStrengthensOnceAndRecyclingForgetsIt) {
    Fog({2, 0, 0});
    Fog({4, 0, 0});
    SceneObject* enemy = projtest::MakeEnemy({7, 0, 0}, 0);
    DirectBullet* b = Straight({0, 0, 0});
    // The trail is fetched while the shot is in flight and the same object is checked again after
    // parking, when it must be switched off.
    SceneObject* trail = b->fogTrail.Get();
    ASSERT_NE(trail, nullptr);
    // Twelve frames at 20 units a second bring the shot to about x = 4. It has then entered both
    // fogs, whose near edges are at 1.75 and 3.75, and the damage has still risen just once, from
    // 20 to 50.
    e.Step(12);
    EXPECT_EQ(b->currentDamage, 50);
    EXPECT_TRUE(trail->activeSelf());
    e.Step(20);
    // The enemy keeps the damage it received, 50, while the parked shot is already back at its
    // base of 20.
    EXPECT_EQ(enemy->GetComponent<TestEnemy>()->lastDamage, 50);
    EXPECT_EQ(b->currentDamage, 20);
    EXPECT_FALSE(trail->activeSelf());
}

TEST_F(ProjectileFixture, AReflectedShotFliesBackAndHurtsADefender) {
    defendertemplates::Ensure();
    SceneObject* def = w.pool->GetObject(defendertemplates::kDummy);
    def->transform().SetPosition({-4, 0, 0});
    auto* dummy = def->GetComponent<CharacterManagement::Character_Dummy>();
    // The enemy stands between the shot and the defender, so the reflected shot must pass through
    // it first. That makes the zero hit count below meaningful.
    SceneObject* enemy = projtest::MakeEnemy({-2, 0, 0}, 0);
    DirectBullet* b = Straight({0, 0, 0});
    e.Step(1);
    b->TransitionToDisable();
    EXPECT_EQ(b->gameObject().layer(), DirectBullet::kDisableLayer);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, -1);
    EXPECT_FLOAT_EQ(b->velocity().x, -20);
    // Twenty frames at -20 units a second cover about 6.7 units, enough to reach the defender at x
    // = -4 from just right of the origin.
    e.Step(20);
    EXPECT_EQ(enemy->GetComponent<TestEnemy>()->hits, 0) << "reflected shots ignore enemies";
    EXPECT_EQ(dummy->currentHP, 280);
    ASSERT_TRUE(ObjectPool::IsParked(&b->gameObject()));
    EXPECT_EQ(b->bulletState, BulletState::Enable);
    EXPECT_EQ(b->gameObject().layer(), DirectBullet::kEnableLayer);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 1);
}

TEST_F(ProjectileFixture, AReflectedShotStartsAFreshLifetime) {
    DirectBullet* b = Straight({0, 0, 0});
    e.Step(240);  // 4 s of its 5
    b->TransitionToDisable();
    // 240 + 120 = 360 frames since launch, beyond the 300 of the first countdown. A countdown left
    // running would have parked the shot by now.
    e.Step(120);
    EXPECT_FALSE(ObjectPool::IsParked(&b->gameObject())) << "the old countdown was stopped";
    // 120 + 200 = 320 frames since the reflection, so the new five seconds have run out too.
    e.Step(200);
    EXPECT_TRUE(ObjectPool::IsParked(&b->gameObject()));
}

TEST_F(ProjectileFixture, AReusedShotComesBackClean) {
    // Level, reflected state and damage are each moved off their defaults, so that a value the
    // reset forgets shows up in the checks below.
    DirectBullet* b = Straight({0, 0, 0}, 3);
    b->TransitionToDisable();
    b->currentDamage = 99;
    b->DestroyBullet();
    SceneObject* again = w.pool->GetObject(pt::kStraight);
    // The later checks read through the old pointer, so they say something about reuse only if the
    // pool handed out the very same object.
    ASSERT_EQ(again, &b->gameObject());
    EXPECT_EQ(b->DSIndex(), 0);
    EXPECT_EQ(b->currentDamage, 20);
    EXPECT_EQ(b->bulletState, BulletState::Enable);
    EXPECT_EQ(again->layer(), DirectBullet::kEnableLayer);
    EXPECT_FALSE(b->fogTrail.Get()->activeSelf());
}

TEST_F(ProjectileFixture, AHomingShotRetargetsWhenItsTargetIsParked) {
    // From the origin this enemy is 5 units away and the other about 7.2. One lies above the axis
    // and the other below, so the sign of direction.y tells which of them the shot is heading for.
    SceneObject* near = projtest::MakeEnemy({4, 3, 0}, 5);
    SceneObject* far = projtest::MakeEnemy({6, -4, 0}, 2);
    Detect(near);
    Detect(far);
    SceneObject* o = w.pool->GetObject(pt::kHoming);
    o->transform().SetPosition({0, 0, 0});
    auto* b = o->GetComponent<TrackBullet>();
    b->SetTarget(w.map->SetNearestTarget());
    EXPECT_EQ(b->trackTarget.Get(), near);
    EXPECT_GT(b->direction.y, 0);
    // Parking stands in for death: the object still exists, so the shot has to notice that its
    // target is parked rather than gone.
    w.pool->PushObject(near);  // dies
    e.Step(1);
    EXPECT_EQ(b->trackTarget.Get(), far);
    EXPECT_LT(b->direction.y, 0);
    e.Step(40);
    EXPECT_EQ(far->GetComponent<TestEnemy>()->hits, 1) << "homing shots know no terrain level";
    EXPECT_TRUE(ObjectPool::IsParked(o));
    EXPECT_EQ(b->trackTarget.Get(), nullptr);
}

TEST_F(ProjectileFixture, AHomingShotDropsATurnedTarget) {
    SceneObject* a = projtest::MakeEnemy({4, 3, 0}, 0);
    SceneObject* c = projtest::MakeEnemy({5, -3, 0}, 0);
    Detect(a);
    Detect(c);
    SceneObject* o = w.pool->GetObject(pt::kHoming);
    auto* b = o->GetComponent<TrackBullet>();
    b->SetTarget(a);
    // The target stays on the field and unparked, so the turned flag alone has to make the shot
    // let go of it.
    a->GetComponent<TestEnemy>()->turned = true;
    e.Step(1);
    EXPECT_NE(b->trackTarget.Get(), a);
}

TEST_F(ProjectileFixture, AHomingShotWithNoEnemyFliesAlongItsShootersAxis) {
    SceneObject* o = w.pool->GetObject(pt::kHoming);
    o->transform().SetPosition({0, 0, 0});
    auto* b = o->GetComponent<TrackBullet>();
    b->SetTarget(nullptr);
    e.Step(10);
    EXPECT_GT(o->transform().position().x, 2);
    EXPECT_NEAR(o->transform().position().y, 0, 1e-3);
    // Ten seconds, well beyond the shot's lifetime, so a shot without a target does not fly on for
    // good.
    e.Step(600);
    EXPECT_TRUE(ObjectPool::IsParked(o)) << "ended by its lifetime";
}

struct LobCase {
    Vec2 target;
    float speed;
};

TEST_F(ProjectileFixture, ALobOfSevenUnitsFliesAtElevenAndLandsNearItsPoint) {
    SceneObject* root = w.pool->GetObject(pt::kLob);
    root->transform().SetPosition({0, 0, 0});
    // The component sits on the first child, while the pool hands out and parks the root. Flight
    // is therefore read from the child and the end of the flight from the root.
    auto* lob = root->transform().GetChild(0)->gameObject().GetComponent<ThrowBullet>();
    lob->SetTarget({0, 0}, {7, 0});
    EXPECT_FLOAT_EQ(lob->speed, 11);
    float peak = -1;
    int frames = 0;
    // The frame limit keeps the loop finite if the lob should fail to land.
    while (!ObjectPool::IsParked(root) && frames < 200) {
        e.Step(1);
        ++frames;
        // Height is sampled only while the root is out, so a position changed by parking cannot
        // count as the peak.
        if (!ObjectPool::IsParked(root)) peak = std::max(peak, lob->transform().position().y);
    }
    EXPECT_TRUE(ObjectPool::IsParked(root));
    EXPECT_NEAR(peak, 8, 0.3);
    // Seven units at speed 11 take 7 / 11 * 60, about 38 frames. The horizontal distance alone
    // sets the duration, however high the arc.
    EXPECT_NEAR(frames, 7.f / 11 * 60, 6) << "within a unit of the point, a little early";
    EXPECT_EQ(w.pool->ParkedCount(pt::kLobExplosion), 0) << "the explosion is showing";
}

TEST_F(ProjectileFixture, ALobThatCannotReachItsPointStillLands) {
    // In turn: a point closer than one unit, the starting point itself, a point far above the 8
    // unit peak of the previous test, and a point behind the thrower. Each has four seconds to
    // end.
    const Vec2 cases[] = {{0.5f, 0}, {0, 0}, {4, 20}, {-6, 0}};
    for (Vec2 target : cases) {
        SceneObject* root = w.pool->GetObject(pt::kLob);
        root->transform().SetPosition({0, 0, 0});
        auto* lob = root->transform().GetChild(0)->gameObject().GetComponent<ThrowBullet>();
        lob->SetTarget({0, 0}, target);
        e.Step(240);
        EXPECT_TRUE(ObjectPool::IsParked(root)) << target.x << "," << target.y;
    }
}

TEST_F(ProjectileFixture, SetTargetRestartsTheFlight) {
    SceneObject* root = w.pool->GetObject(pt::kLob);
    auto* lob = root->transform().GetChild(0)->gameObject().GetComponent<ThrowBullet>();
    lob->SetTarget({0, 0}, {12, 0});
    e.Step(30);
    lob->SetTarget({0, 0}, {12, 0});
    EXPECT_EQ(lob->t, 0);
    // Sixty frames have passed in all but only 30 since the restart, and the lob must still be in
    // the air.
    e.Step(30);
    EXPECT_FALSE(ObjectPool::IsParked(root));
}

TEST_F(ProjectileFixture, SideShotsOfAFanTurnStraightAfterThreeUnits) {
    SceneObject* o = w.pool->GetObject(pt::kSpread);
    o->transform().SetPosition({0, 0, 0});
    auto* s = o->GetComponent<ScatterBullet>();
    // One over the square root of two, which makes {k, k} a diagonal of length one.
    const float k = 0.70710678f;
    s->SetSpeed({k, k}, {0, 0});
    e.Step(20);
    EXPECT_FALSE(s->isStartResetPath);
    const float y = o->transform().position().y;
    EXPECT_NEAR(y, 3, 0.5);
    e.Step(10);
    // Ten more frames leave y where it was, so the sideways part of the motion is gone and not
    // merely smaller.
    EXPECT_NEAR(o->transform().position().y, y, 0.05) << "straight ahead now";
}

TEST_F(ProjectileFixture, ASpreadShotsEffectGoesBackAfterTheShotIsParked) {
    SceneObject* enemy = projtest::MakeEnemy({3, 0, 0}, 0);
    SceneObject* o = w.pool->GetObject(pt::kSpread);
    o->transform().SetPosition({0, 0, 0});
    auto* s = o->GetComponent<ScatterBullet>();
    s->SetDirectSpeed();
    e.Step(15);
    EXPECT_EQ(enemy->GetComponent<TestEnemy>()->hits, 1);
    // The shot must be parked before the effect's time is up. Only then does the next check show
    // that the effect returns without help from an active shot.
    ASSERT_TRUE(ObjectPool::IsParked(o));
    e.Step(25);
    EXPECT_EQ(w.pool->ParkedCount(pt::kSpreadSpark), 1);
}

TEST_F(ProjectileFixture, ASpreadShotIsReflectedLikeAStraightOne) {
    SceneObject* o = w.pool->GetObject(pt::kSpread);
    auto* s = o->GetComponent<ScatterBullet>();
    s->SetDirectSpeed();
    // No frame passes in this test, so both the reflection and the reset have to take effect
    // within the call itself.
    s->TransitionToDisable();
    EXPECT_EQ(o->layer(), 12);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, -1);
    s->DestroyBullet();
    EXPECT_EQ(o->layer(), 11);
    EXPECT_EQ(s->bulletState, BulletState::Enable);
}

TEST_F(ProjectileFixture, ThreeBladesStartEvenlyAndTurnClockwise) {
    SceneObject* group = CreateObject("Blades");
    group->transform().SetPosition({1, 1, 0});
    RotaionBullet* blades[3];
    for (int i = 0; i < 3; ++i) {
        SceneObject* b = w.pool->GetObject(pt::kRotating);
        // All three join the group before the first frame, so the circle is divided by three: 360
        // / 3 = 120 degrees between neighbours.
        b->transform().SetParent(&group->transform(), false);
        blades[i] = b->GetComponent<RotaionBullet>();
    }
    e.Step(1);
    const float first = blades[0]->angle;
    EXPECT_NEAR(blades[1]->angle - first, 120, 1e-3);
    EXPECT_NEAR(blades[2]->angle - first, 240, 1e-3);
    // One frame at 200 degrees a second is about 3.3 degrees, negative because the blades turn
    // clockwise. The differences above are free of this shared turn.
    EXPECT_NEAR(first, -200.f / 60, 0.05);
    const Vec3 p = blades[0]->transform().position();
    EXPECT_NEAR(Vec2::Distance({p.x, p.y}, {1, 1}), 5, 1e-3);
}

TEST_F(ProjectileFixture, ABladeHurtsEveryEnemyAndStays) {
    SceneObject* enemy = projtest::MakeEnemy({5, 0, 0}, 3);
    SceneObject* group = CreateObject("Blades");
    SceneObject* b = w.pool->GetObject(pt::kRotating);
    b->transform().SetParent(&group->transform(), false);
    // After three frames the blade has turned about 10 degrees, from (5, 0) to roughly (4.9,
    // -0.9), still inside the enemy's box. Staying in contact must not add a second hit.
    e.Step(3);
    auto* t = enemy->GetComponent<TestEnemy>();
    EXPECT_EQ(t->hits, 1);
    EXPECT_FALSE(t->lastValidity) << "blades play no cue";
    EXPECT_FALSE(ObjectPool::IsParked(b));
}

TEST_F(ProjectileFixture, AnEffectTemplateWithoutItsReturnIsReported) {
    // Clears earlier entries, so that the name found below can only come from this check.
    Log::ClearRecent();
    SceneObject* bad = Templates::CreatePrototype("Effect_Broken");
    EXPECT_FALSE(ExplosionOfBullet::CheckTemplate(bad));
    EXPECT_TRUE(Log::Contains("Effect_Broken"));
    // Spawn returns null for the bad template, yet an object had already been taken out, so the
    // pool count below confirms it went back.
    EXPECT_EQ(ExplosionOfBullet::Spawn(bad, {0, 0, 0}, 0, 0.3f), nullptr);
    EXPECT_EQ(w.pool->ParkedCount("Effect_Broken"), 1) << "parked again, not left on the field";
}

}  // namespace
