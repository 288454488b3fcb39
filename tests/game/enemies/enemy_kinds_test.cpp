/*
 * Plays each kind of enemy through its own trick: shed armour, a timed shield, a weak spell, a
 * mount, a charge, a tunnel, a pull. The tests spawn from the pool, set hit points or place a
 * blocker, step the engine and then read state, position and sprite. Timed rules are checked a
 * little before and a little after the moment they are due, so the steps inside a test add up and
 * their order matters. Sprite names are read after at least one more frame.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator_hash.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/map_manager.h"
#include "game/enemies/drop_object.h"
#include "game/enemies/enemy_gds.h"
#include "game/enemies/enemy_lzmd.h"
#include "game/enemies/enemy_md.h"
#include "game/enemies/enemy_qf.h"
#include "game/enemies/enemy_qt.h"
#include "game/enemies/enemy_smr.h"
#include "game/enemies/enemy_ttmd.h"
#include "game/enemies/enemy_xaf.h"
#include "game/enemies/enemy_yd.h"
#include "game/enemies/enemy_yr.h"
#include "game/enemies/enemy_ys.h"
#include "game/enemies/jgx_gds.h"
#include "tests/game/enemies/enemy_fixture.h"

using namespace enemytest;

namespace {
const int kHP = engine::AnimatorHash("HP_Percent");
}

// Each row sets the hit points to one above the value, to the value, and then to one below it. For
// Enemy_LZMD at 150 that is 151, 150, 149: stage 3 and a single shed piece, even though all three
// calls land near the weak band.
TEST_F(EnemyField, ArmourChangesStageAtEachBandAndShedsOnePieceWhenWeak) {
    struct Case {
        const char* kind;
        int hp;
        float param;  // "HP_Percent" after the change
        int stage;
    };
    const Case cases[] = {
        {"Enemy_TTMD", 800, 1, 0},    {"Enemy_TTMD", 550, 0.83f, 1}, {"Enemy_TTMD", 300, 0.5f, 2},
        {"Enemy_TTMD", 150, 0, 3},    {"Enemy_LZMD", 400, 1, 0},     {"Enemy_LZMD", 300, 0.83f, 1},
        {"Enemy_LZMD", 200, 0.5f, 2}, {"Enemy_LZMD", 150, 0, 3},     {"Enemy_QF", 3000, 3, 0},
        {"Enemy_QF", 2000, 2, 1},     {"Enemy_QF", 1000, 1, 2},      {"Enemy_QF", 500, 0, 3},
    };
    for (const Case& c : cases) {
        Enemy* en = SpawnEnemy(c.kind, {10, 0}, 0);
        ASSERT_NE(en, nullptr) << c.kind;
        const std::string drop = std::string("DropObject_") + (std::string(c.kind) == "Enemy_TTMD"   ? "TTMD"
                                                               : std::string(c.kind) == "Enemy_LZMD" ? "LZMD"
                                                                                                     : "QF");
        // Counted after the spawn, so that making the enemy itself is not taken for a shed piece.
        const int madeBefore = pool->InstancesMade();
        en->SetCurrentHP(c.hp + 1);
        en->SetCurrentHP(c.hp);
        EXPECT_FLOAT_EQ(en->anim().GetFloat(kHP, -1), c.param) << c.kind << " at " << c.hp;
        const int stage = dynamic_cast<Enemy_QF*>(en) ? dynamic_cast<Enemy_QF*>(en)->armourStage()
                                                      : dynamic_cast<ArmouredStriker*>(en)->armourStage();
        EXPECT_EQ(stage, c.stage) << c.kind << " at " << c.hp;
        const int shed = pool->InstancesMade() - madeBefore;
        EXPECT_EQ(shed, c.stage == 3 ? 1 : 0) << c.kind << " at " << c.hp;
        en->SetCurrentHP(c.hp - 1);  // still weak: no second piece
        EXPECT_EQ(pool->InstancesMade() - madeBefore, shed);
        Frames(1);
        // Stage 0 shows looks[0]. Later stages skip one entry for the two strikers and two for
        // Enemy_QF, so stage 1 is looks[2] or looks[3], and stage 3 is looks[4] or looks[5].
        // Reordering a template's looks breaks this.
        EXPECT_EQ(
            en->renderer()->spriteName(),
            en->looks[static_cast<size_t>(c.stage == 0 ? (dynamic_cast<Enemy_QF*>(en) ? 0 : 0)
                                                       : c.stage + (dynamic_cast<Enemy_QF*>(en) ? 2 : 1))]);
        en->DestroyEnemy();
    }
}

// The first blow leaves 900 - 200 = 700, which is still stage 0. The second takes 1000 from 900
// and so jumps over the bands in between; the piece must still be shed before the enemy is parked.
TEST_F(EnemyField, AnIronBucketHitThroughItsArmourShedsAndDiesInOneBlow) {
    auto* tt = Spawn<Enemy_TTMD>("Enemy_TTMD", {10, 0});
    tt->SetCurrentHP(900);
    tt->Damage(200, false);
    EXPECT_EQ(tt->armourStage(), 0);
    EXPECT_FLOAT_EQ(tt->anim().GetFloat(kHP, -1), 1) << "still the value of the reset";
    const int made = pool->InstancesMade();
    tt->SetCurrentHP(900);
    tt->Damage(1000, false);
    EXPECT_TRUE(ObjectPool::IsParked(&tt->gameObject()));
    EXPECT_EQ(pool->InstancesMade() - made, 2) << "the shed piece and the death puff";
}

// 250 lies between the 300 that gives stage 1 and the 200 that gives stage 2. Going back to full
// HP leaves the stage at 1, so armour that is lost does not grow back by healing.
TEST_F(EnemyField, HealingAboveABandKeepsTheShedLook) {
    auto* lz = Spawn<Enemy_LZMD>("Enemy_LZMD", {10, 0});
    lz->SetCurrentHP(250);
    lz->SetCurrentHP(lz->HP);
    EXPECT_EQ(lz->armourStage(), 1);
    Frames(1);
    EXPECT_EQ(lz->renderer()->spriteName(), "Enemy_LZMD_armour1");
}

// 100 is below the 150 at which this kind is weak, so one piece is dropped at once. It has 0.2 +
// 3.5 = 3.7 s to finish and park itself.
TEST_F(EnemyField, AShedPieceFallsRestsFadesAndGoesBackToThePool) {
    auto* lz = Spawn<Enemy_LZMD>("Enemy_LZMD", {10, 0});
    lz->SetCurrentHP(100);
    ASSERT_EQ(pool->ParkedCount("DropObject_LZMD"), 0);
    Step(0.2f);
    Step(1.3f + 2.2f);
    EXPECT_EQ(pool->ParkedCount("DropObject_LZMD"), 1);
}

// The clock starts at the spawn: open until 4 s, protected until 10 s, open again until 14 s. The
// checks fall at 3.9, 4.1, 10.1, 13.9 and 14.3 s, with one extra frame for the sprite.
TEST_F(EnemyField, TheShieldBearerIsProtectedSixSecondsInTen) {
    auto* yd = Spawn<Enemy_YD>("Enemy_YD", {20, 0});
    Step(3.9f);
    EXPECT_FALSE(yd->isInProtectedState);
    Step(0.2f);
    ASSERT_TRUE(yd->isInProtectedState);
    EXPECT_TRUE(yd->shield->activeSelf());
    yd->Damage(100, false);
    EXPECT_EQ(yd->CurrentHP(), yd->HP);
    // DirectDamage goes past the protection that has just swallowed the same 100 from Damage.
    yd->DirectDamage(100, false);
    EXPECT_EQ(yd->CurrentHP(), yd->HP - 100);
    Frames(1);
    EXPECT_EQ(yd->renderer()->spriteName(), "Enemy_YD_shield");
    Step(6);
    EXPECT_FALSE(yd->isInProtectedState);
    EXPECT_FALSE(yd->shield->activeSelf());
    Step(3.8f);
    EXPECT_FALSE(yd->isInProtectedState);
    Step(0.4f);
    EXPECT_TRUE(yd->isInProtectedState) << "the cycle starts again";
}

// 150 HP starts the weak state, which lasts about 4 s: it still holds after 3.8 s and is over
// after 4.2 s.
TEST_F(EnemyField, AWeakHealerStandsStillStrikesNothingAndRisesWithFullHP) {
    Blocker* b = PlaceBlocker({0, 0});
    auto* ys = Spawn<Enemy_YS>("Enemy_YS", {3.6f, 0});
    Step(0.5f);
    ys->SetCurrentHP(150);
    ASSERT_TRUE(ys->isInWeakState);
    const float x = X(ys);
    // Blows struck before the weakness are allowed, so position and hit count are noted only now.
    const int hits = b->hits;
    Step(3.8f);
    EXPECT_TRUE(ys->isInWeakState);
    EXPECT_EQ(b->hits, hits) << "a weak healer does not strike";
    EXPECT_NEAR(X(ys), x, 1e-3f);
    Step(0.4f);
    EXPECT_FALSE(ys->isInWeakState);
    EXPECT_EQ(ys->CurrentHP(), ys->HP);
}

// While mounted each blow is worth damage1, on foot damage2. At 400 HP the rider is already on
// foot, and the totals are noted there so that mounted blows stay out of the second sum.
TEST_F(EnemyField, TheRiderStrikesHarderWhileMounted) {
    Blocker* b = PlaceBlocker({0, 0});
    auto* yr = Spawn<Enemy_YR>("Enemy_YR", {3.6f, 0});
    Step(1.2f);
    ASSERT_GE(b->hits, 1);
    EXPECT_EQ(b->taken, b->hits * yr->damage1);
    yr->SetCurrentHP(400);
    EXPECT_FALSE(yr->isMounted());
    const int hits = b->hits, taken = b->taken;
    Step(2);
    EXPECT_EQ(b->taken - taken, (b->hits - hits) * yr->damage2);
    Frames(1);
    EXPECT_EQ(yr->renderer()->spriteName(), "Enemy_YR_foot");
}

// With three hits the blocker has taken kOpeningBlow + 2 * damage, while the enemy has lost 2 *
// kHurtBackDamage, since the opening blow costs it nothing.
TEST_F(EnemyField, TheForwardChargesInWithAnOpeningBlowThatIgnoresHurtBack) {
    Blocker* b = PlaceBlocker({0, 0});
    b->hurtBack = true;
    auto* qf = Spawn<Enemy_QF>("Enemy_QF", {8, 0});
    Step(1);
    EXPECT_LT(X(qf), 8 - 0.8f * qf->sprintSpeed) << "charges in fast";
    Step(1.5f);
    // isSprint is true once the charge has been spent, and false in a life that still has it to
    // come.
    ASSERT_TRUE(qf->isSprint);
    EXPECT_EQ(b->taken, Enemy_QF::kOpeningBlow + (b->hits - 1) * qf->damage);
    EXPECT_GE(b->taken, Enemy_QF::kOpeningBlow);
    const int hpAfterBlow = qf->CurrentHP();
    const int laterHits = b->hits - 1;
    EXPECT_EQ(qf->HP - hpAfterBlow, laterHits * Enemy::kHurtBackDamage)
        << "only the later blows are hurt back";
    // With the blocker gone the enemy walks on, at newInitialMoveSpeed and not at the speed of the
    // charge.
    b->gameObject().SetActive(false);
    Step(1);
    EXPECT_FLOAT_EQ(qf->moveSpeed, qf->newInitialMoveSpeed);
    qf->DestroyEnemy();
    auto* again = Spawn<Enemy_QF>("Enemy_QF", {8, 0});
    EXPECT_FALSE(again->isSprint) << "a new life charges again";
}

TEST_F(EnemyField, TheShieldManStrikesOnContactThenEveryTwoSeconds) {
    Blocker* b = PlaceBlocker({0, 0});
    auto* gds = Spawn<Enemy_GDS>("Enemy_GDS", {3.5f, 0});
    Frames(3);
    ASSERT_EQ(gds->enemyState, EnemyState::AttackBehaviour);
    EXPECT_EQ(b->hits, 1);
    Step(1.9f);
    EXPECT_EQ(b->hits, 1);
    Step(0.2f);
    EXPECT_EQ(b->hits, 2);
    ASSERT_NE(gds->shield(), nullptr);
    EXPECT_TRUE(gds->shield()->isBlocking());
    gds->SpecialEffect_TransitionOppositeCamp(1, 0, true, false);
    EXPECT_FALSE(gds->shield()->isBlocking()) << "a converted shield man reflects nothing";
}

// The dig runs from x = 4 to the edge at -4, with the collider off so that nothing can touch it.
// The blocker at -8 lies beyond the edge and would be struck only if the tunneller overshot.
TEST_F(EnemyField, TheTunnellerDigsToTheLeftEdgeUntouchableThenWalksBackRight) {
    auto* map = engine::CreateObject("MapManager")->AddComponent<MapManager>();
    map->x_LeftPosition = -4;
    Blocker* b = PlaceBlocker({-8, 0});
    auto* smr = Spawn<Enemy_SMR>("Enemy_SMR", {4, 0});
    Frames(2);
    EXPECT_TRUE(smr->isUnderground);
    EXPECT_FALSE(smr->collider()->enabled());
    Frames(1);
    EXPECT_EQ(smr->renderer()->spriteName(), "Enemy_SMR_underground");
    smr->SpecialEffect_SlowDown(0.1f, 10);
    Step(2);
    // The slow was applied before these two seconds, yet the distance is still the full ugSpeed *
    // 2. The tolerance takes up the three frames run earlier.
    EXPECT_NEAR(X(smr), 4 - smr->ugSpeed * 2, 0.15f) << "a slow leaves its speed alone";
    Step(2);
    EXPECT_FALSE(smr->isUnderground);
    EXPECT_TRUE(smr->collider()->enabled());
    const float x = X(smr);
    Step(1);
    EXPECT_GT(X(smr), x + 0.5f) << "walks back right";
    EXPECT_EQ(b->hits, 0) << "the blocker behind the left edge is never reached";
}

// No MapManager is created here, so the left edge has to come from the constant.
TEST_F(EnemyField, TheTunnellerWithoutABoardSurfacesAtTheDefaultLeftEdge) {
    auto* smr = Spawn<Enemy_SMR>("Enemy_SMR", {-14, 0});
    Step(1);
    EXPECT_FALSE(smr->isUnderground);
    EXPECT_LT(X(smr), MapManager::kDefaultLeftX + 0.2f);
}

// The two walkers use rows six units apart so that each meets its own blocker. Both stop at their
// ray length, so with rays of 2.5 and 1.5 they end one unit apart.
TEST_F(EnemyField, TheShortReachWalkerComesCloserAndShowsItsCurrent) {
    PlaceBlocker({0, 0});
    auto* qt = Spawn<Enemy_QT>("Enemy_QT", {5, 0});
    auto* md = Spawn<Enemy_MD>("Enemy_MD", {5, 6});
    PlaceBlocker({0, 6});
    Step(5);
    ASSERT_EQ(qt->enemyState, EnemyState::AttackBehaviour);
    EXPECT_NEAR(X(md) - X(qt), md->rayLength - qt->rayLength, 0.1f);
    EXPECT_TRUE(qt->attackEffect->activeSelf());
}

// IsAdjust turns true as soon as the pull is asked for and is false again in the next life, while
// isAdjusting covers just the pull in progress, which has ended by kAdjustTimeout.
TEST_F(EnemyField, TheEnvoyIsPulledToItsPointOncePerLife) {
    auto* xaf = Spawn<Enemy_XAF>("Enemy_XAF", {10, 0});
    xaf->AdjustPosition({8, 3, 0});
    EXPECT_TRUE(xaf->IsAdjust());
    Step(Enemy_XAF::kAdjustTimeout + 0.5f);
    EXPECT_FALSE(xaf->isAdjusting());
    EXPECT_NEAR(xaf->transform().position().y, 3, 0.05f);
    xaf->DestroyEnemy();
    auto* again = Spawn<Enemy_XAF>("Enemy_XAF", {10, 0});
    EXPECT_FALSE(again->IsAdjust());
}
