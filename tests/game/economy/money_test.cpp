/*
 * Checks how battle money is counted, dropped, collected and produced, by running a real engine in
 * steps of 1/60 s. The fixture builds an object pool and a counter, and its helper takes a pickup
 * from the pool and starts its fall. From there the pickup pops out, lies still, flies to the
 * counter once collected, adds 50 and goes back to the pool. Where the exact step of an event can
 * vary, the tests look a few steps before and after it.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/battle/object_pool.h"
#include "game/economy/money.h"
#include "game/economy/money_manager.h"
#include "game/economy/money_templates.h"
#include "game/economy/random_spawn_money.h"

using namespace engine;

namespace {

struct MoneyFixture : ::testing::Test {
    Engine e;
    ObjectPool* pool = nullptr;
    MoneyManager* counter = nullptr;
    void SetUp() override {
        // A fixed seed makes the random falls and producer timers repeat from run to run.
        Random::Seed(7);
        pool = CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        counter = CreateObject("MoneyManager")->AddComponent<MoneyManager>();
        moneytemplates::Ensure();
        e.Step(1);  // the counter starts at the starting money
        counter->moneyTextPosition = {0, 10};
    }
    // Takes a pickup from the pool and places it before its fall begins. One point serves as both
    // arguments of RandomFall, so a test knows where the motion starts.
    Money* Drop(Vec3 at) {
        SceneObject* o = pool->GetObject(moneytemplates::kMoney);
        o->transform().SetPosition(at);
        auto* m = o->GetComponent<Money>();
        m->RandomFall(at, at);
        return m;
    }
};

TEST_F(MoneyFixture, WithoutADataManagerTheBattleStartsWithTheLeastStartingMoney) {
    EXPECT_EQ(counter->AmountOfMoney(), 100);
}

TEST_F(MoneyFixture, TheCounterStaysBetweenZeroAndTheCap) {
    struct Case {
        int start, add, take, want;
    };
    // Each row sets, adds, then takes. 99990 + 50 would be 100040 and is held at 99999; adding
    // INT_MAX to a full counter must not overflow the int; 10 - 50 stops at 0. Negative amounts
    // change nothing in either direction.
    const Case cases[] = {{99990, 50, 0, 99999}, {99999, INT_MAX, 0, 99999}, {10, 0, 50, 0},
                          {100, -40, 0, 100},    {100, 0, -40, 100},         {500, 25, 125, 400}};
    for (const Case& c : cases) {
        counter->SetAmountOfMoney(c.start);
        counter->IncreaseMoney(c.add);
        counter->DecreaseMoney(c.take);
        EXPECT_EQ(counter->AmountOfMoney(), c.want) << c.start << " +" << c.add << " -" << c.take;
    }
}

TEST_F(MoneyFixture, PayingIsAllOrNothing) {
    counter->SetAmountOfMoney(120);
    EXPECT_FALSE(counter->TryPay(150));
    EXPECT_EQ(counter->AmountOfMoney(), 120);
    EXPECT_TRUE(counter->TryPay(120));
    EXPECT_EQ(counter->AmountOfMoney(), 0);
}

TEST_F(MoneyFixture, APickupPopsOutLiesStillAndCanThenBeCollected) {
    Money* m = Drop({0, 0, 0});
    e.Step(1);
    EXPECT_FALSE(m->isCollectable()) << "still popping out";
    EXPECT_GT(m->GetComponent<Rigidbody2D>()->velocity().x, 0) << "leans to the right";
    // Makes 37 steps in all, one more than the longest fall of 0.6 s takes.
    e.Step(36);  // past 0.6 s
    EXPECT_TRUE(m->isCollectable());
    EXPECT_FLOAT_EQ(m->GetComponent<Rigidbody2D>()->velocity().y, 0);
    EXPECT_FLOAT_EQ(m->GetComponent<Rigidbody2D>()->gravityScale, 0);
}

TEST_F(MoneyFixture, ACollectedPickupIsCountedOnceWhenItsFlightTimeHasRun) {
    Money* m = Drop({0, 0, 0});
    e.Step(40);
    counter->SetAmountOfMoney(100);
    const Vec3 at = m->transform().position();
    // The flight time is worked out from where the pickup came to rest, because popping out has
    // moved it from its drop point.
    const float flight = Vec2::Distance({at.x, at.y}, counter->moneyTextPosition) / m->moveSpeed;
    m->CollectItem();
    m->CollectItem();  // a second touch
    const int frames = static_cast<int>(flight * 60);
    // Rounding to whole steps can shift the arrival slightly, so the money is checked 2 steps
    // before the computed time and 3 after it.
    e.Step(frames - 2);
    EXPECT_EQ(counter->AmountOfMoney(), 100) << "not yet there";
    e.Step(5);
    EXPECT_EQ(counter->AmountOfMoney(), 150);
    EXPECT_TRUE(ObjectPool::IsParked(&m->gameObject()));
    m->CollectItem();  // the end of the battle sweeping what is already gone
    e.Step(60);
    EXPECT_EQ(counter->AmountOfMoney(), 150);
}

TEST_F(MoneyFixture, APickupCollectedWhilePoppingOutFliesStraightToTheCounter) {
    Money* m = Drop({0, 0, 0});
    e.Step(5);
    m->CollectItem();
    EXPECT_FLOAT_EQ(m->GetComponent<Rigidbody2D>()->gravityScale, 0);
    const Vec2 v = m->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.Length(), 20, 1e-3);
    // At 20 units a second, 90 steps cover 30 units, well over the roughly 10 to the counter.
    e.Step(90);
    EXPECT_EQ(counter->AmountOfMoney(), 150);
    EXPECT_TRUE(ObjectPool::IsParked(&m->gameObject()));
}

TEST_F(MoneyFixture, AnUncollectedPickupGoesAwayTenSecondsAfterLanding) {
    Money* m = Drop({0, 0, 0});
    e.Step(630 - 3);  // the fall takes 0.5 to 0.6 s, then it lies 10 s
    EXPECT_FALSE(ObjectPool::IsParked(&m->gameObject()));
    // Landing comes after 30 to 36 steps and the wait takes 600, so the pickup leaves between
    // steps 630 and 636. The checks fall at 627 and 639.
    e.Step(636 + 3 - 627);
    EXPECT_TRUE(ObjectPool::IsParked(&m->gameObject()));
    EXPECT_EQ(counter->AmountOfMoney(), 100);
}

TEST_F(MoneyFixture, AReusedPickupIsNotCollectedYet) {
    Money* m = Drop({0, 0, 0});
    e.Step(40);
    m->CollectItem();
    e.Step(90);
    ASSERT_TRUE(ObjectPool::IsParked(&m->gameObject()));
    Money* again = Drop({0, 0, 0});
    // The pool must hand back the same object, or the checks below would say nothing about
    // clearing the collected state.
    ASSERT_EQ(again, m);
    EXPECT_FALSE(again->isCollected());
    e.Step(40);
    EXPECT_TRUE(again->isCollectable());
}

TEST_F(MoneyFixture, WithoutACounterPickupsFlyAwayAndAddNothing) {
    Money* m = Drop({0, 0, 0});
    e.Step(40);
    engine::Destroy(&counter->gameObject());
    e.Step(1);
    EXPECT_EQ(MoneyManager::Instance(), nullptr);
    m->CollectItem();
    EXPECT_LT(m->GetComponent<Rigidbody2D>()->velocity().x, 0) << "toward (-200, 200)";
}

TEST_F(MoneyFixture, AProducerDropsEightToTwelveSecondsAfterItIsSwitchedOn) {
    SceneObject* p = pool->GetObject(moneytemplates::kProducer);
    auto* producer = p->GetComponent<RandomSpawnMoney>();
    SceneObject* idle = pool->GetObject(moneytemplates::kProducer);
    idle->SetActive(false);
    // 900 steps are 15 s, longer than the largest timer of 12 s, so a running timer would have
    // dropped something. The two instances are the producers themselves.
    e.Step(900);  // switched off: the timer stands still
    EXPECT_EQ(pool->InstancesMade(), 2);
    const float timer = producer->produceTimer;
    EXPECT_GE(timer, 8);
    EXPECT_LE(timer, 12);
    RandomSpawnMoney::SwitchAll(true);
    EXPECT_TRUE(producer->IsSpawn());
    EXPECT_FALSE(idle->GetComponent<RandomSpawnMoney>()->IsSpawn()) << "only live producers are switched";
    const int frames = static_cast<int>(timer * 60);
    e.Step(frames - 3);
    EXPECT_EQ(pool->InstancesMade(), 2);
    e.Step(6);
    EXPECT_EQ(pool->InstancesMade(), 3) << "one pickup";
    RandomSpawnMoney::SwitchAll(false);
    // Over 16 s pass here, so a producer still running on a timer of at most 12 s would show up as
    // a fourth instance.
    e.Step(1000);
    EXPECT_EQ(pool->InstancesMade(), 3);
}

}  // namespace
