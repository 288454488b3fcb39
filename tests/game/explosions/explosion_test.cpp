/*
 * Tests the pooled area attacks: the blast, the chain lightning and the electric zone. Each test
 * builds its own World, places targets, takes the attack from the pool and counts the hits noted
 * on the targets. The attacks must return to the pool by themselves, so their lifetimes are
 * checked a few frames either side of the limit, at 60 frames a second. An object handed out again
 * must behave like a new one.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/line_renderer.h"
#include "game/battle/object_pool.h"
#include "game/projectiles/chain_lightning.h"
#include "game/projectiles/electric_zone_timer.h"
#include "game/projectiles/explosion_ptzd.h"
#include "tests/game/explosions/explosion_fixture.h"

using namespace engine;
using BulletManagement::ChainLightning;
using BulletManagement::Explosion_PTZD;
using explosiontest::World;

namespace {

// The pool hands the blast out first and it is moved afterwards. It does no damage until
// DamageTargetInRange is called.
Explosion_PTZD* Blast(World& w, Vec3 at) {
    SceneObject* o = w.pool->GetObject("TestExplosion_PTZD");
    o->transform().SetPosition(at);
    return o->GetComponent<Explosion_PTZD>();
}

TEST(Explosion, EveryTargetInTheZoneIsHitOnceHoweverManyCollidersItHas) {
    World w;
    SceneObject* a = w.Target({0, 0, 0});
    SceneObject* b = w.Target({1, 0.5f, 0}, "Enemy", 3);
    SceneObject* item = w.Target({-1, 0, 0}, "ItemOfEnemy");
    // At x = 8 this target is well outside the zone's radius of 2.
    SceneObject* far = w.Target({8, 0, 0});
    w.Step(2);
    Explosion_PTZD* x = Blast(w, {0, 0, 0});
    w.Step(1);  // the zone switches on once the blast is placed
    x->DamageTargetInRange();
    x->DamageTargetInRange();  // a second call during the blast changes nothing
    w.Step(30);                // longer than the zone is on
    EXPECT_EQ(w.Of(a)->hits, 1);
    EXPECT_EQ(w.Of(b)->hits, 1) << "three colliders, one hit";
    EXPECT_EQ(w.Of(item)->hits, 1);
    EXPECT_EQ(w.Of(far)->hits, 0);
    EXPECT_EQ(w.Of(a)->lastDamage, 50);
    EXPECT_FALSE(w.Of(a)->lastValidity) << "no bullet-hit cue";
}

// 118 frames are 1.97 s and 122 are 2.03 s, either side of the two-second limit.
TEST(Explosion, GoesBackToThePoolTwoSecondsAfterItStartsAndARefillStartsClean) {
    World w;
    SceneObject* a = w.Target({0, 0, 0});
    Explosion_PTZD* x = Blast(w, {0, 0, 0});
    x->DamageTargetInRange();
    w.Step(118);
    EXPECT_FALSE(ObjectPool::IsParked(&x->gameObject()));
    w.Step(4);
    EXPECT_TRUE(ObjectPool::IsParked(&x->gameObject()));
    EXPECT_FALSE(x->damageRange.Get()->activeSelf());
    Explosion_PTZD* again = Blast(w, {0, 0, 0});
    EXPECT_EQ(again, x) << "the pool hands the same blast out again";
    EXPECT_FALSE(again->damageRange.Get()->activeSelf()) << "no damage before it is started";
    w.Step(20);
    // The one hit is from the first use; 20 frames of the second use without a start add none.
    EXPECT_EQ(w.Of(a)->hits, 1);
    again->DamageTargetInRange();
    w.Step(20);
    EXPECT_EQ(w.Of(a)->hits, 2) << "a new activation hits again";
}

// The return must not depend on having hit something, or an empty blast would stay out of the
// pool.
TEST(Explosion, NothingInRangeStillReturnsOnTime) {
    World w;
    Explosion_PTZD* x = Blast(w, {30, 0, 0});
    x->DamageTargetInRange();
    w.Step(122);
    EXPECT_TRUE(ObjectPool::IsParked(&x->gameObject()));
}

struct ChainCase {
    const char* tmpl;
    int enemies;
    // The smallest of lines, flashes and enemies: 3 lines, 2 flashes and 4 enemies give 2 jumps.
    int expectedJumps;
};

class ChainJumps : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainJumps, JumpsToNewEnemiesOnlyAndNeverTheFirstTargetAgain) {
    const ChainCase c = GetParam();
    World w;
    SceneObject* first = w.Target({0, 0, 0});
    std::vector<SceneObject*> others;
    // The enemies stand 1.5 apart, at 1.5, 3, 4.5 and 6, so the next one is always within the
    // range of 5.
    for (int i = 0; i < c.enemies; ++i)
        others.push_back(w.Target({1.5f * static_cast<float>(i + 1), 0, 0}));
    w.Step(2);
    SceneObject* o = w.pool->GetObject(c.tmpl);
    auto* ch = o->GetComponent<ChainLightning>();
    ch->StartLinkTargte({0, 0}, first);
    // No frame is stepped in between: the whole chain is worked out inside the call.
    EXPECT_EQ(ch->jumps(), c.expectedJumps);
    EXPECT_EQ(w.Of(first)->hits, 0) << "the caller damaged the first itself";
    int hit = 0;
    for (SceneObject* e : others) {
        EXPECT_LE(w.Of(e)->hits, 1);
        hit += w.Of(e)->hits;
        if (w.Of(e)->hits) {
            EXPECT_EQ(w.Of(e)->lastDamage, 40);
        }
    }
    EXPECT_EQ(hit, c.expectedJumps);
    for (int i = 0; i < c.expectedJumps; ++i) {
        auto* line = ch->lightningChains[static_cast<size_t>(i)].Get();
        EXPECT_TRUE(line->activeSelf());
        // A piece is a straight line and needs just its two ends.
        EXPECT_EQ(line->GetComponent<LineRenderer>()->positionCount(), 2);
    }
    // 29 frames are 0.48 s and 32 are 0.53 s.
    w.Step(29);
    EXPECT_FALSE(ObjectPool::IsParked(o));
    w.Step(3);
    EXPECT_TRUE(ObjectPool::IsParked(o)) << "back after 0.5 s";
    EXPECT_TRUE(ch->linkedTargetList.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ChainJumps,
                         ::testing::Values(ChainCase{"TestChain_3", 4, 3}, ChainCase{"TestChain_3", 2, 2},
                                           ChainCase{"TestChain_3", 0, 0},
                                           ChainCase{"TestChain_Uneven", 4, 2}));

// The inactive target at x = 1 is nearer than the live one at x = 2, so a chain that ignored the
// active state would pick it first.
TEST(Chain, NeverFollowsAParkedEnemyAndReturnsAfterTwoSecondsWhenNotStarted) {
    World w;
    SceneObject* parked = w.pool->GetObject("TestExplosion_PTZD");  // anything pooled
    (void)parked;
    SceneObject* first = w.Target({0, 0, 0});
    SceneObject* gone = w.Target({1, 0, 0});
    gone->SetActive(false);
    SceneObject* live = w.Target({2, 0, 0});
    w.Step(2);
    auto* ch = w.pool->GetObject("TestChain_3")->GetComponent<ChainLightning>();
    ch->StartLinkTargte({0, 0}, first);
    EXPECT_EQ(w.Of(gone)->hits, 0);
    EXPECT_EQ(w.Of(live)->hits, 1);
    // Long enough for the started chain to go back. The next one is never started and has to
    // return on the two-second limit instead.
    w.Step(40);
    SceneObject* idle = w.pool->GetObject("TestChain_3");
    w.Step(118);
    EXPECT_FALSE(ObjectPool::IsParked(idle));
    w.Step(4);
    EXPECT_TRUE(ObjectPool::IsParked(idle));
}

// The interval is two seconds: no hit after 115 frames, one after 135, and the second after 255
// running frames.
TEST(ElectricZone, PulsesEveryIntervalOnGameTimeAndResetsWhenHandedOutAgain) {
    World w;
    SceneObject* a = w.Target({0, 0, 0});
    SceneObject* zone = w.pool->GetObject("TestElectric");
    auto* timer = zone->GetComponent<BulletManagement::DL_DamagteTimer>();
    w.Step(115);
    EXPECT_EQ(w.Of(a)->hits, 0);
    w.Step(20);
    EXPECT_EQ(w.Of(a)->hits, 1) << "first pulse after one interval";
    EXPECT_EQ(w.Of(a)->lastDamage, 20);
    Time::SetTimeScale(0);
    // Ten seconds of frames at time scale 0 must not move the timer.
    w.Step(600);
    EXPECT_EQ(w.Of(a)->hits, 1);
    Time::SetTimeScale(1);
    w.Step(120);
    EXPECT_EQ(w.Of(a)->hits, 2) << "once per pulse";
    // Hands the zone back halfway through an interval, so a timer that was not reset would show
    // here.
    w.Step(60);
    w.pool->PushObject(zone);
    SceneObject* again = w.pool->GetObject("TestElectric");
    ASSERT_EQ(again, zone);
    EXPECT_FLOAT_EQ(timer->damageTimer, timer->damageInterval);
    EXPECT_FALSE(timer->damageRange.Get()->activeSelf());
}

}  // namespace
