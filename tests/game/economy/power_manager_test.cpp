/*
 * Tests how generators lose and regain power, and how that decides the stars and the defeat. The
 * fixture builds a column of generators and a manager that holds them in its list; tests then
 * drain them directly through the manager, or let pooled enemies walk into a generator or a link
 * zone. A generator that reaches zero goes dark for good, and once none is running the manager
 * reports failure to the battle flow, if there is one.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/resources/templates.h"
#include "game/battle/battle_layers.h"
#include "game/battle/game_progress_manager.h"
#include "game/battle/object_pool.h"
#include "game/economy/electric_generator.h"
#include "game/economy/generator_dj_ty.h"
#include "game/economy/power_manager.h"
#include "game/enemies/enemy.h"

using engine::SceneObject;

namespace {

struct PowerField : ::testing::Test {
    engine::Engine e;
    GameProgressManager* gpm = nullptr;
    PowerManager* pm = nullptr;
    std::vector<SceneObject*> gens;

    void SetUp() override { battlelayers::Ensure(); }

    // A battle flow that is never started: only its two endings are used here.
    void MakeFlow() {
        SceneObject* flow = engine::CreateObject("Flow");
        flow->SetActive(false);
        gpm = flow->AddComponent<GameProgressManager>();
    }

    // Builds by hand the object layout the tests rely on. The children are found by position, so
    // their order matters: ConnectPoint is child 1 and Powered is child 3.
    SceneObject* MakeGenerator(int index, float y) {
        SceneObject* g = engine::CreateObject("ElecticGenerator_" + std::to_string(index));
        g->SetTag("ElecticGenerator");
        g->SetLayer(battlelayers::kElecticGenerator);
        g->transform().SetPosition({-19.75f, y, 0});
        for (const char* child : {"Base", "ConnectPoint", "Light", "Powered"})
            engine::CreateObject(child, &g->transform());
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        // Generators stand 3 units apart and the box is 2.5 high, which leaves a gap of 0.5
        // between neighbours. An enemy in one row therefore touches one generator, unless a test
        // moves them together.
        box->size = {2, 2.5f};
        box->isTrigger = true;
        g->AddComponent<ElecticGenerator>()->index = index;
        return g;
    }

    // Creates n generators from y = 6 downwards, then the manager. The manager stays inactive
    // until its list is filled, so activation finds every generator; several tests use it right
    // away without running a frame.
    void MakePower(int n) {
        for (int i = 0; i < n; ++i)
            gens.push_back(MakeGenerator(i, 6 - 3.f * i));
        SceneObject* o = engine::CreateObject("PowerManager");
        o->SetActive(false);
        pm = o->AddComponent<PowerManager>();
        for (SceneObject* g : gens)
            pm->DJs.emplace_back(g);
        o->SetActive(true);
    }

    ElecticGenerator* Gen(int i) const {
        return gens[static_cast<size_t>(i)]->GetComponent<ElecticGenerator>();
    }
    // Counts in frames of 1/60 s, so 60 frames are one second.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            e.Frame(1.f / 60);
    }
};

}  // namespace

TEST_F(PowerField, DrainingToZeroDarkensTheGeneratorAndLosesTheBattleOnce) {
    MakeFlow();
    MakePower(2);
    Step(1);
    ASSERT_EQ(pm->generatorCount(), 2);
    EXPECT_EQ(pm->totalPower(), 200);
    // The third argument is false to drain and true to charge. From 100 the first call leaves 40,
    // and the second asks for 60 but stops at 0 instead of going negative.
    pm->UpdateElectricViews(0, 60, false);
    pm->UpdateElectricViews(0, 60, false);  // drains only the 40 left
    EXPECT_EQ(pm->currentPower()[0], 0);
    EXPECT_FALSE(Gen(0)->IsPowerEnough());
    EXPECT_FALSE(gens[0]->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_FALSE(gens[0]->transform().GetChild(3)->gameObject().activeSelf())
        << "the powered effect goes out";
    EXPECT_FALSE(gpm->isBattleOver());
    pm->UpdateElectricViews(1, 100, false);
    EXPECT_EQ(gpm->state(), BattleState::Failure);
    EXPECT_TRUE(pm->hasDeclaredFailure());
    // Draining an already empty generator must leave the result as it is.
    pm->UpdateElectricViews(1, 100, false);
    EXPECT_EQ(gpm->state(), BattleState::Failure);
}

TEST_F(PowerField, ADarkGeneratorChargedBackStaysDarkAndCannotHoldOffTheDefeat) {
    MakeFlow();
    MakePower(2);
    Step(1);
    pm->UpdateElectricViews(0, 100, false);
    // Charging puts 5 back but does not switch the generator on again, so power and activeness
    // have to be read separately.
    pm->UpdateElectricViews(0, 5, true);
    EXPECT_EQ(pm->currentPower()[0], 5);
    EXPECT_FALSE(pm->GetDJ_Activeness(0));
    std::vector<int> notFull;
    pm->GetPowerNotFullDJs(notFull);
    // The dark generator is still listed as not full, while the untouched one at 100 is left out.
    EXPECT_EQ(notFull, std::vector<int>{0});
    pm->UpdateElectricViews(1, 100, false);
    EXPECT_EQ(pm->totalPower(), 5);
    EXPECT_EQ(gpm->state(), BattleState::Failure) << "no generator runs, whatever power is left";
}

TEST_F(PowerField, StarsFollowTheRunningGenerators) {
    struct Case {
        int all, dark, stars;
    };
    // Stars depend on the total as well as on how many still run: four running earn 3 stars out of
    // four but only 2 out of five. Three or two running earn 1 when others are dark, and a single
    // one left of five earns 0.
    for (const Case c : {Case{5, 0, 3}, Case{5, 1, 2}, Case{5, 2, 1}, Case{5, 3, 1}, Case{5, 4, 0},
                         Case{4, 0, 3}, Case{4, 1, 1}, Case{3, 1, 1}}) {
        // The pointers of the previous round belong to destroyed objects and must go before new
        // generators are added.
        gens.clear();
        MakePower(c.all);
        for (int i = 0; i < c.dark; ++i)
            pm->UpdateElectricViews(i, 100, false);
        EXPECT_EQ(pm->GetLevelStarsNum(), c.stars) << c.all << " generators, " << c.dark << " dark";
        EXPECT_EQ(pm->GetActiveDJsNum(), c.all - c.dark);
        engine::Destroy(&pm->gameObject());
        for (SceneObject* g : gens)
            engine::Destroy(g);
        // A frame runs after the destroy calls so that the old manager and generators are gone
        // before the next round builds its own.
        Step(1);
    }
}

TEST_F(PowerField, GeneratorIndicesOutsideTheListAreIgnored) {
    MakePower(2);
    // With two generators the valid indices are 0 and 1, so -1 and 2 test both edges. Queries
    // beyond the list answer false or null.
    pm->UpdateElectricViews(-1, 50, false);
    pm->UpdateElectricViews(2, 50, false);
    EXPECT_EQ(pm->totalPower(), 200);
    EXPECT_FALSE(pm->GetDJ_Activeness(9));
    EXPECT_EQ(pm->GetConnectPointOfDJ(5), nullptr);
    EXPECT_EQ(pm->GetConnectPointOfDJ(1), &gens[1]->transform().GetChild(1)->gameObject().transform());
    std::vector<bool> rows;
    pm->GetDJs(rows);
    EXPECT_EQ(rows, (std::vector<bool>{true, true}));
}

TEST_F(PowerField, WithoutABattleFlowNothingIsLost) {
    MakePower(1);
    pm->UpdateElectricViews(0, 100, false);
    EXPECT_EQ(pm->totalPower(), 0);
    // Power still falls to 0, but with no flow to tell, the manager does not record a declared
    // failure either.
    EXPECT_FALSE(pm->hasDeclaredFailure());
}

TEST_F(PowerField, AnEnemyReachingTwoGeneratorsDrainsOnceAndIsParkedOnce) {
    MakeFlow();
    MakePower(2);
    // A second generator in the same place as the first.
    gens[1]->transform().SetPosition(gens[0]->transform().position());
    engine::CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    Step(1);
    SceneObject* obj = ObjectPool::Instance()->GetObject(engine::Templates::Find("Enemy_MD"));
    auto* en = obj->GetComponent<Enemy>();
    const engine::Vec3 g = gens[0]->transform().position();
    obj->transform().SetPosition({g.x + 2.5f, g.y, 0});
    // The body is moved along with the transform so that physics and scene agree on the starting
    // place.
    obj->GetComponent<engine::Rigidbody2D>()->SetPosition({g.x + 2.5f, g.y});
    en->ResetEnemy();
    // Stops as soon as the enemy is parked, and gives up after 300 frames, or 5 s.
    for (int i = 0; i < 300 && !ObjectPool::IsParked(obj); ++i)
        Step(1);
    ASSERT_TRUE(ObjectPool::IsParked(obj));
    // Being counted by both overlapping generators would take the loss twice.
    EXPECT_EQ(pm->totalPower(), 200 - en->amountOfPowerLoss);
    EXPECT_EQ(ObjectPool::Instance()->ParkedCount("Enemy_MD"), 1);
}

TEST_F(PowerField, AConvertedEnemyDoesNotDrainAGenerator) {
    MakePower(1);
    engine::CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    Step(1);
    SceneObject* obj = ObjectPool::Instance()->GetObject(engine::Templates::Find("Enemy_MD"));
    auto* en = obj->GetComponent<Enemy>();
    const engine::Vec3 g = gens[0]->transform().position();
    // The enemy is put right on the generator, so contact is certain and only its changed side can
    // keep the power at 100.
    obj->transform().SetPosition({g.x, g.y, 0});
    obj->GetComponent<engine::Rigidbody2D>()->SetPosition({g.x, g.y});
    en->ResetEnemy();
    en->SpecialEffect_TransitionOppositeCamp(1, 0, true, false);
    Step(30);
    EXPECT_EQ(pm->totalPower(), 100);
    EXPECT_FALSE(ObjectPool::IsParked(obj));
}

TEST_F(PowerField, ALinkDrainsItsGeneratorByTwentyFiveOrIsReAimedWhenThatOneIsDark) {
    MakePower(2);
    engine::CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    SceneObject* zone = engine::CreateObject("DJ_TY");
    zone->transform().SetPosition({5, 0, 0});
    auto* box = zone->AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    box->size = {1, 3};
    auto* ty = zone->AddComponent<DJ_TY>();
    int reAims = 0;
    ty->reAim = [&reAims] { ++reAims; };
    EXPECT_FALSE(ty->isOn()) << "off until its item aims it";
    ty->SetTargetIndex(1);
    // Sends a pooled enemy from x = 6.5 towards the zone, whose right edge is at 5.5, and allows
    // it 2 s to get there.
    auto walkIn = [&] {
        SceneObject* obj = ObjectPool::Instance()->GetObject(engine::Templates::Find("Enemy_MD"));
        obj->transform().SetPosition({6.5f, 0, 0});
        obj->GetComponent<engine::Rigidbody2D>()->SetPosition({6.5f, 0});
        obj->GetComponent<Enemy>()->ResetEnemy();
        for (int i = 0; i < 120; ++i)
            Step(1);
        return obj;
    };
    SceneObject* first = walkIn();
    EXPECT_TRUE(ObjectPool::IsParked(first));
    EXPECT_EQ(pm->currentPower()[1], 75);
    pm->UpdateElectricViews(1, 100, false);
    // The pool may hand out the enemy parked a moment ago, so the first one had to be checked
    // before this call.
    SceneObject* second = walkIn();
    EXPECT_FALSE(ObjectPool::IsParked(second)) << "a link to a dark generator does not take the enemy";
    EXPECT_GE(reAims, 1);
}
