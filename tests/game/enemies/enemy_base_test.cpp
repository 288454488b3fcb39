/*
 * Covers the behaviour enemies share, using Enemy_MD as the plain example: walking, striking,
 * status effects, damage, death, links, changing sides and reuse through the pool. Each test
 * spawns enemies in the shared fixture, applies effects by direct calls and lets game time run
 * before reading state, position and tint. Step takes seconds here, while Frames counts single
 * frames. Effects overlap and outlast one another, so many checks sit just before or just after a
 * computed end time.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/templates.h"
#include "game/battle/enemies_manager.h"
#include "game/enemies/enemy_md.h"
#include "tests/game/enemies/enemy_fixture.h"

using namespace enemytest;
using engine::Vec2;

namespace {

// Compares colours within a small tolerance and leaves alpha out, so a change in transparency
// alone does not count as a different tint.
bool Near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

}  // namespace

TEST_F(EnemyField, APlainWalkerCrossesItsRowAtItsSpeed) {
    auto* md = Spawn<Enemy_MD>("Enemy_MD", {10, 0});
    ASSERT_NE(md, nullptr);
    Step(5);
    EXPECT_NEAR(X(md), 10 - md->initialMoveSpeed * 5, 0.1f);
    EXPECT_EQ(md->enemyState, EnemyState::MoveBehaviour);
}

TEST_F(EnemyField, AWalkerStopsAtABlockerAndStrikesItOnItsCycle) {
    Blocker* b = PlaceBlocker({0, 0});
    auto* md = Spawn<Enemy_MD>("Enemy_MD", {6, 0});
    Step(3.5f);
    ASSERT_EQ(md->enemyState, EnemyState::AttackBehaviour);
    const float stopX = X(md);
    EXPECT_LT(stopX, 3.85f);
    EXPECT_GT(stopX, 3.6f) << "stops at its ray's length from the blocker";
    // Blows may already have landed during the approach, so only those from here on are compared
    // with the 4 s that follow.
    const int before = b->hits;
    Step(4);
    EXPECT_NEAR(X(md), stopX, 1e-3f) << "stands while striking";
    EXPECT_EQ(b->hits - before, 4) << "one blow per second of its attack cycle";
    // Checks over all blows, including earlier ones, that each one deals exactly the walker's
    // damage.
    EXPECT_EQ(b->taken, b->hits * md->damage);
    // The blocker leaves: the walker walks on.
    b->gameObject().SetActive(false);
    Step(1);
    EXPECT_EQ(md->enemyState, EnemyState::MoveBehaviour);
    EXPECT_LT(X(md), stopX - 0.5f);
}

TEST_F(EnemyField, HurtBackCostsTheStrikerTenSixWhenLesserAndNothingWhenProtected) {
    struct Case {
        bool lesser, protectedState;
        int lossPerBlow;
    };
    // The same blow back costs 10 normally, 6 in the lesser state and nothing under protection.
    for (const Case c : {Case{false, false, 10}, Case{true, false, 6}, Case{false, true, 0}}) {
        Blocker* b = PlaceBlocker({0, 0});
        b->hurtBack = true;
        // At 3.5 the walker starts inside its reach, since walkers stop beyond 3.6 from a blocker,
        // so it strikes without walking first.
        auto* md = Spawn<Enemy_MD>("Enemy_MD", {3.5f, 0});
        Step(0.1f);
        md->isInDamageLesserState = c.lesser;
        md->isInProtectedState = c.protectedState;
        const int hp = md->CurrentHP();
        const int hits = b->hits;
        Step(2);
        const int blows = b->hits - hits;
        EXPECT_GE(blows, 1);
        // Dividing the loss over the blows counted keeps the check independent of where in the
        // attack cycle the 2 s begin.
        EXPECT_EQ(hp - md->CurrentHP(), blows * c.lossPerBlow)
            << "lesser " << c.lesser << " protected " << c.protectedState;
        // Both sides are removed before the next case, or its walker would meet two blockers in
        // the same row.
        md->DestroyEnemy();
        engine::Destroy(&b->gameObject());
        Frames(1);
    }
}

TEST_F(EnemyField, ASlowLastsItsDurationOnGameTimeAndThenRestoresSpeedAndTint) {
    auto* md = Spawn<Enemy_MD>("Enemy_MD", {10, 0});
    md->SpecialEffect_SlowDown(0.2f, 2);
    Step(1);
    EXPECT_TRUE(md->isInSlowDownState);
    EXPECT_FLOAT_EQ(md->moveSpeed, 0.2f);
    EXPECT_TRUE(Near(md->renderer()->color, md->normalColor_SD));
    const float x = X(md);
    Step(0.5f);
    // At the slowed speed of 0.2, half a second covers 0.1 units.
    EXPECT_NEAR(x - X(md), 0.1f, 0.03f);
    // 2.1 s have now passed since the slow of 2 s began.
    Step(0.6f);
    EXPECT_FALSE(md->isInSlowDownState);
    EXPECT_FLOAT_EQ(md->moveSpeed, md->initialMoveSpeed);
    EXPECT_TRUE(Near(md->renderer()->color, md->normalColor));
}

TEST_F(EnemyField, NoStatusEffectRunsOutWhileTheGameIsPaused) {
    auto* md = Spawn<Enemy_MD>("Enemy_MD", {10, 0});
    md->SpecialEffect_SlowDown(0.2f, 1);
    md->SpecialEffect_Rest(1);
    md->SpecialEffect_WalkBackward(1);
    // Five seconds with the time scale at 0 are far longer than the 1 s effects, so timers running
    // on real time would have ended. Afterwards 1.1 s at normal scale is enough to end all three.
    engine::Time::SetTimeScale(0);
    Step(5);
    EXPECT_TRUE(md->isInSlowDownState);
    EXPECT_TRUE(md->isInRestState);
    EXPECT_TRUE(md->isInWalkBackwardState);
    engine::Time::SetTimeScale(1);
    Step(1.1f);
    EXPECT_FALSE(md->isInSlowDownState);
    EXPECT_FALSE(md->isInRestState);
    EXPECT_FALSE(md->isInWalkBackwardState);
}

TEST_F(EnemyField, ExcitementTakesOverASlowWhichThenResumesUntinted) {
    auto* md = Spawn<Enemy_MD>("Enemy_MD", {10, 0});
    md->SpecialEffect_SlowDown(0.2f, 2);
    Step(0.5f);
    // The slow has used 0.5 s of its 2 s when the excitement takes over for 1 s.
    md->SpecialEffect_Excited(2, 1);
    md->SpecialEffect_SlowDown(0.1f, 9);  // ignored while excited
    Step(0.5f);
    EXPECT_FLOAT_EQ(md->moveSpeed, 2);
    EXPECT_TRUE(Near(md->renderer()->color, md->normalColor_XF));
    Step(0.6f);
    EXPECT_FALSE(md->isInExcitedState);
    EXPECT_TRUE(md->isInSlowDownState) << "the slow was only suspended";
    // The stored slow speed must still be 0.2; a 0.1 here would mean that the call made during the
    // excitement had been taken in.
    EXPECT_FLOAT_EQ(md->lowSpeed, 0.2f);
    EXPECT_FLOAT_EQ(md->moveSpeed, 0.2f);
    EXPECT_TRUE(Near(md->renderer()->color, md->normalColor));
    // Resuming at 1.5 s with 1.5 s left, the slow ends at about 3.0 s, and this check comes at 3.2
    // s. A slow restarted in full would last until 3.5 s.
    Step(1.6f);
    EXPECT_FALSE(md->isInSlowDownState);
}

TEST_F(EnemyField, RestFreezesAndWalkingBackwardDoesNotThawIt) {
    auto* md = Spawn<Enemy_MD>("Enemy_MD", {10, 0});
    md->SpecialEffect_Rest(2);
    md->SpecialEffect_WalkBackward(1);
    // The 1 s walk backward has run out by now while the 2 s rest has not, so neither its start
    // nor its end may set the enemy moving.
    Step(1.5f);
    EXPECT_EQ(md->enemyState, EnemyState::RestBehaviour);
    EXPECT_NEAR(X(md), 10, 0.05f);
    Step(0.6f);
    EXPECT_EQ(md->enemyState, EnemyState::MoveBehaviour);
    Step(1);
    EXPECT_LT(X(md), 9.5f);
}

TEST_F(EnemyField, WalkingBackwardMirrorsTheEnemyWhichPassesBlockers) {
    PlaceBlocker({0, 0});
    // Starts at 4, just before the point between 3.6 and 3.85 where a walker would normally stop
    // for this blocker.
    auto* md = Spawn<Enemy_MD>("Enemy_MD", {4, 0});
    md->SpecialEffect_WalkBackward(3);
    Frames(2);
    EXPECT_LT(md->transform().localScale().x, 0);
    Step(2.5f);
    EXPECT_EQ(md->enemyState, EnemyState::MoveBehaviour);
    // A value below 2.5 lies well past that stopping point. The enemy still moves left, so only
    // its picture is turned round.
    EXPECT_LT(X(md), 2.5f) << "keeps walking along its row without stopping";
    Step(0.6f);
    EXPECT_GT(md->transform().localScale().x, 0);
}

TEST_F(EnemyField, AProtectedEnemyIgnoresDamageAndControlsButNotDirectDamageOrSlow) {
    auto* md = Spawn<Enemy_MD>("Enemy_MD", {10, 0});
    md->isInProtectedState = true;
    md->Damage(50, false);
    md->SpecialEffect_Rest(1);
    md->SpecialEffect_WalkBackward(1);
    EXPECT_EQ(md->CurrentHP(), md->HP);
    EXPECT_FALSE(md->isInRestState || md->isInWalkBackwardState);
    // Direct damage and the slow are applied in the same protected state that has just turned away
    // ordinary damage and the two controls.
    md->DirectDamage(50, false);
    md->SpecialEffect_SlowDown(0.1f, 1);
    EXPECT_EQ(md->CurrentHP(), md->HP - 50);
    EXPECT_TRUE(md->isInSlowDownState);
    md->isInProtectedState = false;
    md->isInDamageLesserState = true;
    md->Damage(1, false);
    md->Damage(1000, false);
    // 50 came from the direct damage and 12 from the two reduced blows together. That is twice the
    // 6 per blow seen with hurt-back, although the amounts were 1 and 1000, so the reduced loss
    // does not follow the size of the blow.
    EXPECT_EQ(md->CurrentHP(), md->HP - 62);
}

TEST_F(EnemyField, AHitFlashesFromTheNextFrameForItsTime) {
    auto* md = Spawn<Enemy_MD>("Enemy_MD", {10, 0});
    Frames(1);
    md->Damage(1, false);
    // The tint is unchanged right after the hit because the flash is only shown once a frame has
    // run.
    EXPECT_TRUE(Near(md->renderer()->color, md->normalColor));
    Frames(1);
    EXPECT_TRUE(Near(md->renderer()->color, md->flashColor));
    Step(0.35f);
    EXPECT_TRUE(Near(md->renderer()->color, md->normalColor));
}

TEST_F(EnemyField, DeathHappensOnceAndRollsForOneDrop) {
    auto* mgrObj = engine::CreateObject("EnemiesManager");
    auto* mgr = mgrObj->AddComponent<EnemiesManager>();
    engine::Templates::CreatePrototype("TestDrop");
    mgr->SetDropTable({DataManagement::FallingObject{"coin", 1.f, engine::TemplateRef{"TestDrop"}}});
    auto* md = Spawn<Enemy_MD>("Enemy_MD", {10, 0});
    md->SetIsSwpanFallingObjects(true);
    md->Damage(1000, false);
    md->Damage(1000, false);  // a second hit in the same step
    // A third way to end the same enemy. Parking, puff and drop must still each happen once, which
    // the instance and parked counts below confirm.
    md->DestroyEnemy();
    EXPECT_TRUE(ObjectPool::IsParked(&md->gameObject()));
    EXPECT_EQ(pool->InstancesMade(), 3) << "the enemy, its puff and one drop";
    EXPECT_FALSE(md->IsSwpanFallingObjects());
    EXPECT_EQ(pool->ParkedCount("Enemy_MD"), 1);
    EXPECT_EQ(Enemy::LiveCount(), 0);
}

TEST_F(EnemyField, LinkedEnemiesShareDamageEvenWhenOneDiesOnTheWay) {
    auto* mgr = engine::CreateObject("EnemiesManager")->AddComponent<EnemiesManager>();
    auto* a = Spawn<Enemy_MD>("Enemy_MD", {10, 0});
    auto* b = Spawn<Enemy_MD>("Enemy_MD", {12, 0});
    auto* c = Spawn<Enemy_MD>("Enemy_MD", {14, 0});
    for (Enemy* en : {a, b, c})
        en->SpecialEffect_Linked(2, 0);
    // The second link asks for charge 1, but the enemy keeps showing charge 0 and is not counted
    // again; only its time is extended.
    a->SpecialEffect_Linked(5, 1);  // only refreshes
    EXPECT_EQ(mgr->linkedCount(), 3);
    EXPECT_TRUE(a->electricCharges[0]->activeSelf());
    EXPECT_FALSE(a->electricCharges[1]->activeSelf());
    // With 5 health left, b dies from the shared 10 and leaves the linked list while the damage is
    // being handed out. The others must still each lose exactly 10.
    b->SetCurrentHP(5);
    mgr->DamageLinkedTargets(10);
    EXPECT_TRUE(ObjectPool::IsParked(&b->gameObject()));
    EXPECT_EQ(a->CurrentHP(), a->HP - 10);
    EXPECT_EQ(c->CurrentHP(), c->HP - 10);
    EXPECT_EQ(mgr->linkedCount(), 2);
    // The first links last 2 s and a's refreshed one 5 s, so at 2.1 s only a is left.
    Step(2.1f);
    EXPECT_EQ(mgr->linkedCount(), 1) << "c's link ran out, a's was refreshed";
    EXPECT_FALSE(c->electricCharges[0]->activeSelf());
}

TEST_F(EnemyField, AConvertedEnemyWalksRightAndStrikesEnemies) {
    auto* turned = Spawn<Enemy_MD>("Enemy_MD", {0, 0});
    turned->SetDSIndex(2);
    turned->SpecialEffect_TransitionOppositeCamp(1, 0, true, true);
    EXPECT_EQ(turned->gameObject().tag(), "Character");
    EXPECT_EQ(turned->gameObject().layer(), battlelayers::kCharacter);
    EXPECT_EQ(turned->DSIndex(), 2) << "keeps its terrain level";
    EXPECT_TRUE(turned->explosion_OppositeCamp->activeSelf());
    // A slow ends in the converted side's tint.
    turned->SpecialEffect_SlowDown(0.4f, 0.1f);
    // The slow lasts 0.1 s, so it has ended well before the tint is read.
    Step(0.3f);
    EXPECT_TRUE(Near(turned->renderer()->color, turned->normalColor_TOC_0));
    Step(1);
    EXPECT_GT(X(turned), 0.5f);
    // The foe appears ahead on the right and walks left, so the two meet head-on and each finds
    // the other in its way.
    auto* foe = Spawn<Enemy_MD>("Enemy_MD", {4.5f, 0});
    Step(4);
    EXPECT_LT(foe->CurrentHP(), foe->HP) << "the converted enemy strikes the enemy in front";
    EXPECT_LT(turned->CurrentHP(), turned->HP) << "and the enemy strikes back at it";
}

TEST_F(EnemyField, AConversionThatKeepsFatalWoundsEndsWithTheDeath) {
    auto* md = Spawn<Enemy_MD>("Enemy_MD", {5, 0});
    // Writing the health directly leaves the enemy at 0 without running its death, so the
    // conversion is what has to deal with it. It ends parked, back on the enemy side and with its
    // old tag.
    md->currentHP = 0;
    md->SpecialEffect_TransitionOppositeCamp(0, 1, false, true);
    EXPECT_TRUE(ObjectPool::IsParked(&md->gameObject()));
    EXPECT_FALSE(md->IsTransitionOppositeCamp());
    EXPECT_EQ(md->gameObject().tag(), "Enemy");
}

TEST_F(EnemyField, ResetEnemyBringsBackAPlainEnemy) {
    // The manager is needed so that the link is registered and its removal can be seen in the
    // count.
    engine::CreateObject("EnemiesManager")->AddComponent<EnemiesManager>();
    auto* md = Spawn<Enemy_MD>("Enemy_MD", {5, 0});
    md->SetDSIndex(1);
    md->SpecialEffect_SlowDown(0.1f, 5);
    md->SpecialEffect_Linked(5, 0);
    md->SpecialEffect_TransitionOppositeCamp(0, 1, true, true);
    md->SpecialEffect_WalkBackward(5);
    md->Damage(30, false);
    // The effects get a few frames to act, so the reset has to undo changed scale, tint and
    // direction and not just clear flags.
    Frames(3);
    md->ResetEnemy();
    EXPECT_EQ(md->CurrentHP(), md->HP);
    EXPECT_EQ(md->DSIndex(), 0);
    EXPECT_EQ(md->gameObject().tag(), "Enemy");
    EXPECT_EQ(md->gameObject().layer(), battlelayers::kEnemy);
    EXPECT_FALSE(md->isInSlowDownState || md->isInLinkedState || md->isInWalkBackwardState ||
                 md->isInDamageLesserState || md->IsTransitionOppositeCamp());
    EXPECT_EQ(md->transform().localScale().x, md->initialLocalScale.x);
    // The tint returns to the colour kept as initial, not to the one used after a status effect.
    EXPECT_TRUE(Near(md->renderer()->color, md->initialColor));
    EXPECT_EQ(md->currentMoveDir.x, -1);
    EXPECT_EQ(EnemiesManager::Instance()->linkedCount(), 0);
}

TEST_F(EnemyField, APooledEnemyComesBackAsNewWithItsTemplateValues) {
    auto* md = Spawn<Enemy_MD>("Enemy_MD", {5, 0});
    // The enemy goes back to the pool in the middle of walking backward, so its mirrored scale
    // must not be taken for the initial one on reuse.
    md->SpecialEffect_WalkBackward(5);
    md->initialMoveSpeed = 7;  // some kinds rewrite it at run time
    md->DestroyEnemy();
    auto* again = Spawn<Enemy_MD>("Enemy_MD", {8, 0});
    EXPECT_EQ(again, md) << "the pool hands the same object out again";
    EXPECT_EQ(again->transform().localScale().x, again->initialLocalScale.x);
    EXPECT_GT(again->initialLocalScale.x, 0);
    // A copy of a live, changed enemy still takes the template's creation values.
    engine::SceneObject* copy = engine::Instantiate(md->gameObject());
    auto* c = copy->GetComponent<Enemy_MD>();
    EXPECT_GT(c->initialLocalScale.x, 0);
}

TEST_F(EnemyField, AForcedMoveArrivesWithoutOvershootOrSnapsAfterItsTimeOut) {
    auto* md = Spawn<Enemy_MD>("Enemy_MD", {10, 0});
    md->MoveToTargetPoint({10, 3});
    EXPECT_TRUE(md->isForcedMoving);
    Step(4);
    EXPECT_FALSE(md->isForcedMoving);
    // The nearly exact comparison rules out overshooting: the enemy has to end on the target row
    // itself, not merely close to it.
    EXPECT_FLOAT_EQ(md->transform().position().y, 3);
    // Frozen, it cannot get there: after the time-out it is put on the target row.
    md->SpecialEffect_Rest(10);
    // Rest and a speed of 0 together rule out reaching the row by walking, which leaves the
    // time-out as the only way to y = 0.
    md->moveSpeed = 0;
    md->MoveToTargetPoint({md->transform().position().x, 0});
    Step(Enemy::kForcedMoveTimeout + 0.2f);
    EXPECT_FALSE(md->isForcedMoving);
    EXPECT_FLOAT_EQ(md->transform().position().y, 0);
}
