/*
 * Tests the two starting defenders on one row of a real-sized board: the producer that drops money
 * on a drawn interval, and the wall that blocks enemies until its hit points run out and then
 * rolls along the row. SetUp builds the layers, templates, pool, money counter, five cells and the
 * right-hand edge, and the helpers place defenders, spawn enemies and look for pickups. Most tests
 * go from placement through damage or waiting to a reuse or removal, because objects return to the
 * pool and must come back as new. Frames have a fixed length and the random source is seeded, so a
 * run repeats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/resources/templates.h"
#include "game/battle/battle_layers.h"
#include "game/battle/battle_links.h"
#include "game/battle/board_layout.h"
#include "game/battle/cell_manager.h"
#include "game/battle/map_boundary_bullet.h"
#include "game/battle/object_pool.h"
#include "game/cards/delete_button.h"
#include "game/cards/placement.h"
#include "game/characters/character_dummy.h"
#include "game/characters/character_md.h"
#include "game/characters/character_yyxj.h"
#include "game/characters/defender_templates.h"
#include "game/data/card_data_config.h"
#include "game/economy/money.h"
#include "game/economy/money_manager.h"
#include "game/economy/money_templates.h"
#include "game/enemies/enemy.h"
#include "game/projectiles/projectile_layers.h"

using namespace engine;
using CharacterManagement::Character;
using CharacterManagement::Character_Dummy;
using CharacterManagement::Character_MD;
using CharacterManagement::Character_YYXJ;
namespace bl = boardlayout;

namespace {

// Both the frame length passed to the engine and the unit for tolerances: an event is seen at the
// end of a frame, so times are compared to within about one and a half frames.
constexpr float kFrame = 1.f / 60;
constexpr int kColumns = 5;  // one row of cells, x = -16 .. -4

// One row of a battle board with the real layers, the pool, a money counter and the right-hand
// edge of the field where it stands on the battle board.
struct StarterField : ::testing::Test {
    // Holds the objects that the raw pointers below refer to. Those pointers are looked up or made
    // in SetUp and are not deleted by the fixture.
    Engine e;
    ObjectPool* pool = nullptr;
    MoneyManager* money = nullptr;
    std::vector<CellManager*> cells;

    void SetUp() override {
        // The producers draw their intervals from this source; the fixed seed makes the draws the
        // same on each run.
        Random::Seed(2024);
        Time::SetTimeScale(1);
        battlelayers::Ensure();
        battlelayers::ApplyMatrix();
        projectilelayers::Apply();
        defendertemplates::Ensure();
        moneytemplates::Ensure();
        pool = CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        money = CreateObject("MoneyManager")->AddComponent<MoneyManager>();
        for (int c = 0; c < kColumns; ++c) {
            SceneObject* o = CreateObject("Cell_0_" + std::to_string(c));
            o->SetLayer(battlelayers::kPlaceCell);
            o->transform().SetPosition({bl::ColumnX(c), 0, 0});
            auto* box = o->AddComponent<BoxCollider2D>();
            box->size = {bl::kCellSize, bl::kCellSize};
            box->isTrigger = true;
            auto* cell = o->AddComponent<CellManager>();
            cell->cell_X = c;
            cell->row = 0;
            cell->displayLayerIndex = 3;
            cells.push_back(cell);
        }
        SceneObject* edge = CreateObject("RightBoundary_Bullet");
        edge->SetLayer(2);
        edge->transform().SetPosition({bl::kRightBulletBoundaryX, 0, 0});
        auto* box = edge->AddComponent<BoxCollider2D>();
        // The box reaches 1 to either side of the boundary line and 20 up and down, so a roller
        // meets it a little before its centre gets to the line.
        box->size = {2, 40};
        box->isTrigger = true;
        edge->AddComponent<MapBoundary_Bullet>();
        e.Frame(kFrame);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            e.Frame(kFrame);
    }
    // Rounds instead of cutting off, so a quotient that lands just under a whole number does not
    // lose a frame: 0.5 s is 30 frames.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }

    // The placement code's calling order for a defender card on a free cell.
    template <class T>
    T* Place(const char* templateName, int column) {
        CellManager* cell = cells[static_cast<size_t>(column)];
        SceneObject* o = pool->GetObject(templateName);
        // Null for an unknown template, and further down for one without a T, so callers have to
        // check before using the result.
        if (!o) return nullptr;
        // Inactive during the move, so activation happens with the cell already as parent. The
        // setters come after it and take their values from the cell.
        o->SetActive(false);
        o->transform().SetParent(&cell->transform(), false);
        o->transform().SetLocalPosition({0, 0, 0});
        o->SetActive(true);
        auto* c = o->GetComponent<T>();
        if (!c) return nullptr;
        c->SetDSIndex(cell->DSIndex());
        c->SetRayLength(3.f * static_cast<float>(cell->Cell_X()));
        c->SetSortingOrder(cell->LayerIndex());
        c->SetIndex(0, 1, 100);
        return c;
    }

    Enemy* Spawn(const char* templateName, Vec2 at) {
        SceneObject* o = pool->GetObject(templateName);
        if (!o) return nullptr;
        o->transform().SetPosition({at.x, at.y, 0});
        // The body is placed along with the transform, so both agree on the position before
        // physics next runs.
        if (auto* rb = o->GetComponent<Rigidbody2D>()) rb->SetPosition(at);
        auto* en = o->GetComponent<Enemy>();
        if (!en) return nullptr;
        en->SetSortingOrder(0);
        en->ResetEnemy();
        return en;
    }

    // Pickups on the field (popping out, lying or in flight) within `radius` of x.
    static int LiveMoneyNear(float x, float radius) {
        // Walks the whole active scene, as a pickup may hang anywhere in it. The local struct is
        // there because a function can be nested, and call itself, only as a member of a local
        // class.
        int n = 0;
        struct Walk {
            static void Visit(const Transform& t, float x, float radius, int& n) {
                const SceneObject& o = t.gameObject();
                // Skips an inactive object together with all its children, so pickups that are
                // switched off are not counted.
                if (!o.activeInHierarchy()) return;
                if (o.GetComponent<Money>() && std::fabs(t.position().x - x) < radius) ++n;
                for (const Transform* ch : t.children())
                    Visit(*ch, x, radius, n);
            }
        };
        for (const Transform* r : Engine::current()->scenes().activeScene()->roots())
            Walk::Visit(*r, x, radius, n);
        return n;
    }
    // The first active pickup in depth-first order, parent before children, or null. Which one
    // that is matters once several lie on the field, so it suits a test with a single producer.
    static Money* FirstMoney() {
        struct Walk {
            static Money* Visit(const Transform& t) {
                const SceneObject& o = t.gameObject();
                if (!o.activeInHierarchy()) return nullptr;
                if (auto* m = o.GetComponent<Money>()) return m;
                for (const Transform* ch : t.children())
                    if (Money* m = Visit(*ch)) return m;
                return nullptr;
            }
        };
        for (const Transform* r : Engine::current()->scenes().activeScene()->roots())
            if (Money* m = Walk::Visit(*r)) return m;
        return nullptr;
    }
    // Steps until a pickup appears near `x` (at most `limit` seconds); the seconds it took, or -1.
    float SecondsUntilMoneyNear(float x, float limit) {
        // Counts what is already lying there first, so an older pickup is not taken for the new
        // one. The radius of 1.4 is less than half a cell, which keeps a neighbour's drops out.
        const int before = LiveMoneyNear(x, 1.4f);
        const double start = Time::time();
        // Two frames beyond the limit, so a drop due right at the limit is still seen: for 28 s
        // that is about 1682 frames.
        const int frames = static_cast<int>(limit / kFrame) + 2;
        for (int i = 0; i < frames; ++i) {
            e.Frame(kFrame);
            if (LiveMoneyNear(x, 1.4f) > before) return static_cast<float>(Time::time() - start);
        }
        return -1;
    }

    // Returns a copy of the card's data. If the config or the id is missing the test is marked
    // failed and an empty record comes back, so the caller can go on without a null check.
    static CardManagement::CharacterData Card(int id) {
        auto* config = Resources::Load<CardManagement::CardDataConfig>("DataConfig/CardDataConfig");
        EXPECT_NE(config, nullptr);
        if (!config) return {};
        CardManagement::CharacterData* d = config->GetCharactersDataDic().Find(id);
        EXPECT_NE(d, nullptr) << id;
        return d ? *d : CardManagement::CharacterData{};
    }

    float X(const Component* c) const { return c->transform().position().x; }
};

// ---------------------------------------------------------------- templates

TEST_F(StarterField, BothTemplatesAndTheirGhostsLoadWithEveryPartTheyName) {
    // Each defender needs its preview template too, under the same name with "_Preview" added,
    // since a drag shows that one.
    for (const char* name : {"Character_YYXJ", "Character_MD"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Templates::Has(name));
        ASSERT_TRUE(Templates::Has(std::string(name) + "_Preview"));
        SceneObject* ghost = Templates::Instantiate(std::string(name) + "_Preview");
        ASSERT_NE(ghost, nullptr);
        EXPECT_EQ(ghost->GetComponent<Collider2D>(), nullptr) << "the ghost must meet nothing";
        EXPECT_NE(ghost->GetComponent<SpriteRenderer>()->sprite(), nullptr);
    }
    auto* p = Place<Character_YYXJ>("Character_YYXJ", 0);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->gameObject().CompareTag("Character"));
    EXPECT_EQ(p->gameObject().layer(), battlelayers::kCharacter);
    ASSERT_NE(p->moneyTemplate.Get(), nullptr);
    EXPECT_NE(p->moneyTemplate.Get()->GetComponent<Money>(), nullptr);
    auto* sr = p->GetComponent<SpriteRenderer>();
    for (const std::string& look : {p->idleSprite, p->produceSprite}) {
        // Setting the look by name and then reading the sprite shows that the name stored in the
        // template can be loaded.
        sr->SetSprite(look);
        EXPECT_NE(sr->sprite(), nullptr) << look;
    }

    auto* md = Place<Character_MD>("Character_MD", 1);
    ASSERT_NE(md, nullptr);
    EXPECT_TRUE(md->gameObject().CompareTag("Character"));
    EXPECT_EQ(md->gameObject().layer(), battlelayers::kCharacter);
    EXPECT_EQ(md->damage, 350);
    EXPECT_GE(md->HP, 1000) << "a wall outlasts a shooter";
    ASSERT_NE(md->shadow.Get(), nullptr);
    EXPECT_TRUE(md->shadow.Get()->transform().IsChildOf(&md->transform()));
    EXPECT_NE(md->shadow.Get()->GetComponent<SpriteRenderer>()->sprite(), nullptr);
    sr = md->GetComponent<SpriteRenderer>();
    for (const std::string& look : {md->idleSprite, md->rollSprite}) {
        sr->SetSprite(look);
        EXPECT_NE(sr->sprite(), nullptr) << look;
    }
    // The roll has to be visible as a change of picture; two equal names would pass the loading
    // checks above.
    EXPECT_NE(md->idleSprite, md->rollSprite);
}

// ---------------------------------------------------------------- the producer

TEST_F(StarterField, TheProducerDropsOnItsDrawnIntervalThenDrawsAgain) {
    // Three producers, three draws from the seeded source.
    std::vector<Character_YYXJ*> producers;
    std::vector<float> drawn;
    for (int c = 0; c < 3; ++c) {
        producers.push_back(Place<Character_YYXJ>("Character_YYXJ", c * 2));
        // Read before any frame runs, so this is the full interval as drawn and not a countdown
        // already under way.
        drawn.push_back(producers.back()->produceTimer);
        EXPECT_GE(drawn.back(), 12.f);
        EXPECT_LE(drawn.back(), 28.f);
    }
    // Fails only if all three are equal, so two equal draws by chance do no harm.
    EXPECT_FALSE(drawn[0] == drawn[1] && drawn[1] == drawn[2]) << "the intervals are drawn";

    std::vector<std::vector<float>> drops(3);
    std::vector<int> seen(3, 0);
    const double start = Time::time();
    // 60 s leaves room for two drops from every producer, as two of the longest intervals take 56
    // s.
    for (int i = 0; i < static_cast<int>(60 / kFrame); ++i) {
        e.Frame(kFrame);
        for (size_t k = 0; k < 3; ++k) {
            const int n = LiveMoneyNear(X(producers[k]), 1.4f);
            // A rise in the count is a drop. `seen` also follows the count down when a pickup goes
            // away, so the next drop shows as a rise again.
            if (n > seen[k]) drops[k].push_back(static_cast<float>(Time::time() - start));
            seen[k] = n;
        }
    }
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_GE(drops[k].size(), 2u);
        EXPECT_NEAR(drops[k][0], drawn[k], 1.5f * kFrame);
        for (size_t j = 1; j < drops[k].size(); ++j) {
            EXPECT_GE(drops[k][j] - drops[k][j - 1], 12.f - 1.5f * kFrame);
            EXPECT_LE(drops[k][j] - drops[k][j - 1], 28.f + 1.5f * kFrame);
        }
        // The producer's own count must match the drops seen on the field, so none was missed or
        // counted twice.
        EXPECT_EQ(producers[k]->produced(), static_cast<int>(drops[k].size()));
    }
}

TEST_F(StarterField, ADropIsARealPickupThatPaysWhenCollected) {
    auto* p = Place<Character_YYXJ>("Character_YYXJ", 1);
    money->SetAmountOfMoney(100);
    // The longest interval is 28 s, so 28.5 s is enough for the first drop; -1 would mean that
    // none came.
    ASSERT_GE(SecondsUntilMoneyNear(X(p), 28.5f), 0.f);
    EXPECT_EQ(p->GetComponent<SpriteRenderer>()->spriteName(), p->produceSprite) << "it plays as it drops";
    Money* m = FirstMoney();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->isCollectable()) << "still popping out";
    Seconds(0.5f);
    EXPECT_TRUE(m->isCollectable());
    EXPECT_NEAR(m->transform().position().x, X(p), 0.8f) << "it pops straight up over the producer";
    m->CollectItem();
    // Collecting starts a flight and the money arrives at its end, hence the wait. 100 becomes
    // 150, so the drop is worth 50.
    Seconds(2);
    EXPECT_EQ(money->AmountOfMoney(), 150);
    EXPECT_EQ(p->GetComponent<SpriteRenderer>()->spriteName(), p->idleSprite) << "back to its rest";
}

TEST_F(StarterField, NothingIsProducedOnceTheBattleEndsAndTheCountdownWaits) {
    auto* p = Place<Character_YYXJ>("Character_YYXJ", 0);
    Seconds(3);
    // After 3 s between 9 and 25 s are left, depending on the draw.
    const float left = p->produceTimer;
    battlelink::DisableAllDefenders();
    // Longer than the longest interval, so a countdown that kept running would have dropped
    // something by now.
    Seconds(40);
    EXPECT_EQ(LiveMoneyNear(X(p), 1.4f), 0);
    EXPECT_EQ(p->produced(), 0);
    EXPECT_FLOAT_EQ(p->produceTimer, left);
    p->TransitionToEnable();
    // Once enabled, it goes on from where it stopped: the wait is `left`, not a new interval. At
    // most 25 s remain, so 28 s is a sufficient limit.
    EXPECT_NEAR(SecondsUntilMoneyNear(X(p), 28), left, 1.5f * kFrame);
}

TEST_F(StarterField, AReusedProducerStartsAFreshCountdown) {
    auto* p = Place<Character_YYXJ>("Character_YYXJ", 0);
    ASSERT_GE(SecondsUntilMoneyNear(X(p), 28.5f), 0.f);
    // Run the next countdown almost out, then remove it while its drop look is long over.
    for (int i = 0; i < 3000 && p->produceTimer > 0.3f; ++i)
        e.Frame(kFrame);
    // Also catches the loop running out: 3000 frames are 50 s, well beyond any interval.
    ASSERT_LE(p->produceTimer, 0.3f);
    SceneObject* obj = &p->gameObject();
    ASSERT_TRUE(CardManagement::DeleteButton::RemoveOccupant(cells[0]->transform()));
    EXPECT_TRUE(ObjectPool::IsParked(obj));
    EXPECT_FALSE(cells[0]->GetIsUsedOrNot());
    // At most 0.3 s was left on the old countdown, so a second in the pool gives it time to run
    // out if it were still going.
    Seconds(1);

    auto* again = Place<Character_YYXJ>("Character_YYXJ", 3);
    ASSERT_EQ(&again->gameObject(), obj) << "the pool hands the same producer back";
    EXPECT_GE(again->produceTimer, 12.f);
    EXPECT_LE(again->produceTimer, 28.f);
    EXPECT_EQ(again->produced(), 0);
    EXPECT_EQ(again->GetComponent<SpriteRenderer>()->spriteName(), again->idleSprite);
    // The new draw is noted before any frame runs and the next drop must match it, which shows
    // that nothing of the old countdown is left.
    const float drawn = again->produceTimer;
    EXPECT_NEAR(SecondsUntilMoneyNear(X(again), 28.5f), drawn, 1.5f * kFrame);
}

TEST_F(StarterField, Card101PlacedThroughThePlacementCodeProducesAndIsPaidFor) {
    // Takes the defender's template and price from the game's card data, where the tests above
    // name the template themselves.
    const CardManagement::CharacterData card = Card(101);
    ASSERT_EQ(card.template_.name, "Character_YYXJ");
    money->SetAmountOfMoney(100);
    // Passes no card, so there is no card state to follow; the result, the price paid and the
    // child of the cell tell whether it worked.
    ASSERT_EQ(CardManagement::placement::Place(card, *cells[2], true, nullptr),
              CardManagement::placement::Result::Placed);
    EXPECT_EQ(money->AmountOfMoney(), 100 - card.price);
    ASSERT_EQ(cells[2]->transform().childCount(), 1);
    auto* p = cells[2]->transform().GetChild(0)->gameObject().GetComponent<Character_YYXJ>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->CardID(), 101);
    const float t = SecondsUntilMoneyNear(X(p), 28.5f);
    EXPECT_GE(t, 12.f - kFrame);
    EXPECT_LE(t, 28.f + 1.5f * kFrame);
}

// ---------------------------------------------------------------- the wall that rolls

TEST_F(StarterField, TheWallHoldsAWalkerUpAndTakesItsBlowsInItsCell) {
    auto* md = Place<Character_MD>("Character_MD", 2);
    // The walker starts 4 units to the right of the wall, which stands at x = -10. The first four
    // seconds bring it up to the wall, the next four show that it does not get past.
    Enemy* walker = Spawn("Enemy_TTMD", {X(md) + 4, 0});
    ASSERT_NE(walker, nullptr);
    Seconds(4);
    const float stoppedAt = X(walker);
    Seconds(4);
    EXPECT_NEAR(X(walker), stoppedAt, 0.01f) << "the wall blocks the row";
    EXPECT_LT(md->currentHP, md->HP);
    // Blows take 20 each, so any other source of damage would most likely leave a remainder.
    EXPECT_EQ((md->HP - md->currentHP) % 20, 0) << "the walker's blows and nothing else";
    EXPECT_FALSE(md->IsLast());
    EXPECT_TRUE(md->transform().IsChildOf(&cells[2]->transform()));
    EXPECT_EQ(walker->CurrentHP(), walker->HP) << "a standing wall hurts nobody";
}

TEST_F(StarterField, AtZeroHitPointsTheWallRollsOffInsteadOfGoingBackToThePool) {
    auto* md = Place<Character_MD>("Character_MD", 2);
    md->currentHP = 40;
    Enemy* attacker = Spawn("Enemy_TTMD", {X(md) + 4, 0});
    int frames = 0;
    // Stops after 600 frames, 10 s, so that a wall that never breaks fails at the check below and
    // does not hang the test.
    while (!md->IsLast() && frames < 600) {
        e.Frame(kFrame);
        ++frames;
    }
    ASSERT_TRUE(md->IsLast()) << "two blows of 20 break 40 hit points";
    EXPECT_FALSE(ObjectPool::IsParked(&md->gameObject()));
    EXPECT_TRUE(md->gameObject().activeInHierarchy());
    // From here on the wall is no longer a child of the cell, so another defender can be placed
    // there while it rolls.
    EXPECT_FALSE(cells[2]->GetIsUsedOrNot()) << "it leaves its cell";
    // The layer, the trigger flag, the shadow and the picture all change at the break; the test of
    // a wall coming back checks each of them again.
    EXPECT_EQ(md->gameObject().layer(), battlelayers::kBulletOfCharacter);
    EXPECT_TRUE(md->coll.Get()->isTrigger);
    EXPECT_FALSE(md->shadow.Get()->activeSelf());
    EXPECT_EQ(md->GetComponent<SpriteRenderer>()->spriteName(), md->rollSprite);

    const float x0 = X(md);
    const float a0 = md->transform().eulerZ();
    Seconds(1);
    EXPECT_NEAR(X(md) - x0, 4, 0.1f) << "4 units a second";
    float turned = a0 - md->transform().eulerZ();
    // Rolling forward lowers the angle, and the reading may wrap. From 0 to a reading of 60 the
    // difference is -60, and adding 360 gives the true 300.
    while (turned < 0)
        turned += 360;
    EXPECT_NEAR(turned, 300, 5) << "turning forward, 300 degrees a second";
    EXPECT_EQ(attacker->CurrentHP(), attacker->HP - 350) << "the attacker is rolled over first";
}

TEST_F(StarterField, ARollerCrushesEachEnemyOnceSparesDefendersAndOnlyTheEdgeRemovesIt) {
    auto* md = Place<Character_MD>("Character_MD", 0);
    auto* ahead = Place<Character_Dummy>(defendertemplates::kDummy, 2);
    Enemy* first = Spawn("Enemy_TTMD", {0, 0});
    Enemy* weak = Spawn("Enemy_MD", {5, 0});
    Enemy* last = Spawn("Enemy_TTMD", {12, 0});
    // One cell height up and otherwise in the roller's path, so a hit on it would mean that the
    // roll reaches into the next row.
    Enemy* otherRow = Spawn("Enemy_TTMD", {4, bl::kCellSize});
    ASSERT_TRUE(first && weak && last && otherRow);
    const Vec3 aheadAt = ahead->transform().position();
    e.Frame(kFrame);
    md->Damage(md->currentHP);
    ASSERT_TRUE(md->IsLast());

    // 4.5 s at 4 units a second take the roller 18 units, from x = -16 to about 2: past the dummy
    // at -10 and the first enemy, which began at 0.
    Seconds(4.5f);
    EXPECT_GT(X(md), aheadAt.x + 2) << "past the defender ahead";
    EXPECT_EQ(ahead->currentHP, ahead->HP);
    EXPECT_EQ(ahead->transform().position().x, aheadAt.x);
    EXPECT_EQ(first->CurrentHP(), first->HP - 350);
    EXPECT_TRUE(ObjectPool::IsParked(&weak->gameObject())) << "350 is more than it has";

    // The battle ends: a roller keeps going. Nothing but the edge ends it.
    battlelink::DisableAllDefenders();
    const float x = X(md);
    md->Damage(100000);
    // Cell 0 is empty since the wall left it, so the remove tool finds nothing to take. Neither
    // that nor the huge hit before it may stop the roll.
    EXPECT_FALSE(CardManagement::DeleteButton::RemoveOccupant(cells[0]->transform()));
    Seconds(1);
    EXPECT_NEAR(X(md) - x, 4, 0.1f);
    EXPECT_TRUE(md->IsLast());

    int frames = 0;
    // 900 frames are 15 s, or 60 units of rolling, as an upper bound on the way to the edge.
    while (!ObjectPool::IsParked(&md->gameObject()) && frames < 900) {
        e.Frame(kFrame);
        ++frames;
    }
    ASSERT_TRUE(ObjectPool::IsParked(&md->gameObject())) << "the edge of the field takes it";
    // Parking leaves the position as it was, so it can still be read to show that the roller was
    // taken at the edge and not earlier.
    EXPECT_GT(X(md), bl::kRightBulletBoundaryX - 3);
    EXPECT_EQ(first->CurrentHP(), first->HP - 350) << "once each";
    EXPECT_EQ(last->CurrentHP(), last->HP - 350);
    EXPECT_EQ(otherRow->CurrentHP(), otherRow->HP) << "another row is out of its way";
}

TEST_F(StarterField, AnEnemyTouchingTheWallWhenItBreaksIsCrushedOnce) {
    auto* md = Place<Character_MD>("Character_MD", 2);
    // At 1.2 units the enemy already overlaps the wall, so their contact began before the roll. It
    // has to be crushed although it does not enter the roller's path afresh.
    Enemy* pressed = Spawn("Enemy_TTMD", {X(md) + 1.2f, 0});
    Frames(3);
    ASSERT_EQ(pressed->CurrentHP(), pressed->HP);
    md->Damage(md->HP);
    Frames(2);
    EXPECT_EQ(pressed->CurrentHP(), pressed->HP - 350);
    // Two more seconds in which the roller moves off the enemy; the same enemy must not be charged
    // another 350.
    Seconds(2);
    EXPECT_EQ(pressed->CurrentHP(), pressed->HP - 350);
}

TEST_F(StarterField, AWallBackFromTheEdgeStandsAgainWhole) {
    auto* md = Place<Character_MD>("Character_MD", 2);
    SceneObject* obj = &md->gameObject();
    md->Damage(md->HP);
    // Most of the way there already.
    md->rb.Get()->SetPosition({bl::kRightBulletBoundaryX - 4, 0});
    // The edge's box starts 1 before the line, so at most 3 units remain, which take 0.75 s at 4
    // units a second. 1.5 s is twice that.
    Seconds(1.5f);
    ASSERT_TRUE(ObjectPool::IsParked(obj));

    auto* again = Place<Character_MD>("Character_MD", 1);
    // Getting the same object back is what gives the checks below their meaning: a new instance
    // would be whole anyway.
    ASSERT_EQ(&again->gameObject(), obj);
    EXPECT_FALSE(again->IsLast());
    EXPECT_EQ(again->currentHP, again->HP);
    EXPECT_EQ(obj->layer(), battlelayers::kCharacter);
    EXPECT_TRUE(again->coll.Get()->isTrigger) << "as the template has it";
    EXPECT_TRUE(again->shadow.Get()->activeSelf());
    EXPECT_EQ(again->GetComponent<SpriteRenderer>()->spriteName(), again->idleSprite);
    EXPECT_EQ(again->transform().eulerZ(), 0);
    EXPECT_TRUE(cells[1]->GetIsUsedOrNot());
    const Vec3 at = again->transform().position();
    // A second without moving or turning: speed and spin left over from the roll would show here
    // even if the flags were reset.
    Seconds(1);
    EXPECT_EQ(again->transform().position().x, at.x) << "no roll left in it";
    EXPECT_EQ(again->transform().eulerZ(), 0);
    // 100 off a full wall must leave it standing as a wall, so damage counts as usual again and
    // does not start the roll early.
    again->Damage(100);
    EXPECT_EQ(again->currentHP, again->HP - 100);
    EXPECT_FALSE(again->IsLast());
    Enemy* walker = Spawn("Enemy_TTMD", {X(again) + 4, 0});
    Seconds(4);
    EXPECT_LT(again->currentHP, again->HP - 100) << "enemies see it again";
    EXPECT_EQ(walker->CurrentHP(), walker->HP);
}

TEST_F(StarterField, TheRemoveToolTakesAStandingWallBackToThePool) {
    auto* md = Place<Character_MD>("Character_MD", 2);
    // Damaged but not broken, so the checks can tell that removal parks the wall without a roll
    // and restores its hit points.
    md->Damage(300);
    SceneObject* obj = &md->gameObject();
    ASSERT_TRUE(CardManagement::DeleteButton::RemoveOccupant(cells[2]->transform()));
    EXPECT_TRUE(ObjectPool::IsParked(obj));
    EXPECT_FALSE(cells[2]->GetIsUsedOrNot());
    // The pointer can still be used after the removal, since the pool keeps the object instead of
    // destroying it.
    EXPECT_FALSE(md->IsLast());
    EXPECT_EQ(md->currentHP, md->HP);
    EXPECT_EQ(pool->ParkedCount("Character_MD"), 1);
}

TEST_F(StarterField, Card102PlacedThroughThePlacementCodeIsAWall) {
    const CardManagement::CharacterData card = Card(102);
    ASSERT_EQ(card.template_.name, "Character_MD");
    money->SetAmountOfMoney(100);
    ASSERT_EQ(CardManagement::placement::Place(card, *cells[1], true, nullptr),
              CardManagement::placement::Result::Placed);
    EXPECT_EQ(money->AmountOfMoney(), 100 - card.price);
    auto* md = cells[1]->transform().GetChild(0)->gameObject().GetComponent<Character_MD>();
    ASSERT_NE(md, nullptr);
    EXPECT_EQ(md->CardID(), 102);
    EXPECT_EQ(md->currentHP, md->HP);
    // Breaks the wall that came through the placement code, to show that it rolls off and frees
    // its cell like one placed by the helper.
    md->Damage(md->HP);
    EXPECT_TRUE(md->IsLast());
    EXPECT_FALSE(cells[1]->GetIsUsedOrNot());
}

}  // namespace
