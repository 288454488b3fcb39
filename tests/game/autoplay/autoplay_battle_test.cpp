/*
 * Plays battles with the autoplayer switched on and checks what it buys, where it places it and
 * what the save and report hold afterwards. The usual path starts level 1-1 through
 * CommandLineBattle, runs to the waves with the spawner stopped, cuts the random income, then sets
 * the money and sends chosen enemies, so that what appears on the board follows from those inputs.
 * The board is read through DefendersOnBoard, and a RunUntil whose condition is never true simply
 * lets time pass.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/resources/json.h"
#include "game/autoplay/autoplay.h"
#include "game/autoplay/autoplayer.h"
#include "game/autoplay/battle_cli.h"
#include "game/battle/battle_launch.h"
#include "game/battle/cell_manager.h"
#include "game/battle/game_manager.h"
#include "game/battle/object_pool.h"
#include "game/cards/card.h"
#include "game/cards/card_template.h"
#include "game/cards/placement.h"
#include "game/cards/select_card_manager.h"
#include "game/data/character_data.h"
#include "game/data/data_manager.h"
#include "game/economy/money.h"
#include "game/economy/money_templates.h"
#include "game/economy/power_manager.h"
#include "game/enemies/enemy.h"
#include "tests/game/autoplay/autoplay_fixture.h"
#include "tests/support/allocation_count.h"

using namespace autoplaytest;
using CardManagement::CardState;
using testsupport::CountAllocations;

namespace {

constexpr int kShooterId = 100;   // the first card of a new save: 100 each
constexpr int kLobberId = 103;    // 150 each
constexpr int kProducerId = 101;  // 50 each

const std::vector<std::string> kAutoplay11 = {"--level", "1-1", "--autoplay"};

// Without the random income a test can reckon the money to the coin; with no GameManager this does
// nothing.
void StopRandomMoney() {
    if (GameManager* gm = GameManager::Instance()) gm->ControllerMoneyGenerator(false);
}

// Searches the hand slot by slot, skipping empty slots, and gives null when there is no card
// manager or the card is not in hand.
CardManagement::Card* CardOf(int id) {
    auto* sel = CardManagement::SelectCardManager::Instance();
    if (!sel) return nullptr;
    for (int i = 0; i < sel->slotCount(); ++i)
        if (CardManagement::CardTemplate* t = sel->CardInSlot(i); t && t->ID() == id) return t->card();
    return nullptr;
}

int Count(const std::vector<Placed>& placed, int cardID) {
    int n = 0;
    for (const Placed& p : placed)
        n += p.cardID == cardID ? 1 : 0;
    return n;
}

int ShootersOnBoard() {
    return Count(DefendersOnBoard(), kShooterId);
}

// What the defenders now on the board cost.
int SpentOnBoard() {
    // Uses the prices in the live card records; a card without a record adds nothing. The sum
    // matches what was paid only while no defender has been lost.
    const auto& cards = DataManagement::DataManager::Instance()->GetCharactersDataDic();
    int spent = 0;
    for (const Placed& p : DefendersOnBoard())
        if (const auto* d = cards.Find(p.cardID)) spent += d->price;
    return spent;
}

// Every defender taken off the board, as the delete button would.
void ClearBoard() {
    std::vector<CellManager*> cells;
    CellManager::LiveCells(cells);
    std::vector<CharacterManagement::Character*> found;
    for (CellManager* c : cells)
        for (engine::Transform* t : c->transform().children())
            if (auto* ch = t->gameObject().GetComponent<CharacterManagement::Character>())
                found.push_back(ch);
    // Destroying waits until the walk is over, so no cell's child list changes while it is being
    // read.
    for (CharacterManagement::Character* ch : found)
        ch->DestroyCharacter();
}

TEST(AutoplayBattle, SweepsUpAPickupOnceItHasLanded) {
    CommandLineBattle b(kAutoplay11);
    ASSERT_TRUE(b.started);
    ASSERT_TRUE(b.RunToQuietWaves());
    StopRandomMoney();
    ClearBoard();  // no producer drops money meanwhile
    // From zero, money plus the price of what stands on the board equals what was picked up: 50 +
    // 0, or 0 + 50 once a producer is bought.
    b.SetMoney(0);
    engine::SceneObject* o = ObjectPool::Instance()->GetObject(moneytemplates::kMoney);
    ASSERT_NE(o, nullptr);
    o->transform().SetPosition({-4, 0, 0});
    auto* m = o->GetComponent<Money>();
    m->StartFall();
    b.Frame();
    EXPECT_FALSE(m->isCollected()) << "still popping out: a sweep cannot take it yet";
    ASSERT_TRUE(b.RunUntil([&] { return m->isCollected(); }, 60));
    // What it may buy with the pickup (a producer costs as much) is spent, not lost.
    EXPECT_TRUE(b.RunUntil([&] { return b.Money() + SpentOnBoard() == m->increaseAmountOfMoney; }, 300));
    // Time for a second count of the same pickup to show; it would make the sum 100.
    b.RunUntil([] { return false; }, 120);
    EXPECT_EQ(b.Money() + SpentOnBoard(), 50) << "counted once";
    EXPECT_GT(autoplay::Player().income(), 0.f);
}

TEST(AutoplayBattle, TheRowUnderAttackGetsTheFirstShooterPaidAtItsPrice) {
    CommandLineBattle b(kAutoplay11);
    ASSERT_TRUE(b.RunToQuietWaves());
    StopRandomMoney();
    b.SetMoney(0);
    // The shooter's card must have cooled first, so that money is all it lacks and the purchase
    // below can follow at once.
    ASSERT_TRUE(b.RunUntil(
        [] { return CardOf(kShooterId) && CardOf(kShooterId)->cardState == CardState::WaitMoney; }, 900));
    ASSERT_NE(b.SendEnemy("Enemy_MD", 4), nullptr);
    b.Frame();
    EXPECT_TRUE(DefendersOnBoard().empty()) << "nothing without money";
    const int refusals = CardManagement::placement::RefusalCount();
    // 120 pays for the shooter at 100 but not the lobber at 150, and 20 is left.
    b.SetMoney(120);
    b.Frame();
    b.Frame();
    const std::vector<Placed> placed = DefendersOnBoard();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].row, 4);
    EXPECT_EQ(placed[0].column, 2) << "just in front of the producers' columns";
    EXPECT_EQ(placed[0].cardID, kShooterId);
    EXPECT_EQ(b.Money(), 20);
    EXPECT_EQ(CardOf(kShooterId)->cardState, CardState::Cooling);
    EXPECT_EQ(CardManagement::placement::RefusalCount(), refusals) << "it never pokes at a cell that refuses";
}

TEST(AutoplayBattle, NeverSpendsMoneyItDoesNotHave) {
    CommandLineBattle b(kAutoplay11);
    ASSERT_TRUE(b.RunToQuietWaves());
    StopRandomMoney();
    b.SetMoney(0);
    // Both shooters cooled and waiting for money, attackers in three rows.
    ASSERT_TRUE(b.RunUntil(
        [] {
            return CardOf(kShooterId)->cardState == CardState::WaitMoney &&
                   CardOf(kLobberId)->cardState == CardState::WaitMoney;
        },
        900));
    for (int row : {1, 3, 5})
        b.SendEnemy("Enemy_MD", row);
    // One short of the cheaper shooter. A producer at 50 would be affordable, yet with rows under
    // attack the board is expected to stay empty.
    b.SetMoney(99);
    b.RunUntil([] { return false; }, 120);
    EXPECT_TRUE(DefendersOnBoard().empty());
    EXPECT_EQ(b.Money(), 99);
    // Exactly 100 + 150: one of each shooter card leaves 0, and nothing for a third defender.
    b.SetMoney(250);
    b.Frame();
    b.Frame();
    const std::vector<Placed> placed = DefendersOnBoard();
    EXPECT_EQ(Count(placed, kShooterId), 1);
    EXPECT_EQ(Count(placed, kLobberId), 1);
    EXPECT_EQ(b.Money(), 0) << "100 + 150, once each";
    // Checked frame by frame, because a debt that is soon repaid would not show at the end.
    for (int i = 0; i < 600; ++i) {
        b.Frame();
        ASSERT_GE(b.Money(), 0);
    }
    EXPECT_EQ(DefendersOnBoard().size(), 2u);
}

TEST(AutoplayBattle, ProducersGoOnTheBackColumnsAndNoMoreThanTheyHold) {
    CommandLineBattle b(kAutoplay11);
    ASSERT_TRUE(b.started);
    // The save's producer card places a money maker of our own, and cools in a second.
    auto* dm = DataManagement::DataManager::Instance();
    ASSERT_NE(dm, nullptr);
    CardManagement::CharacterData* rec = dm->GetCharactersDataDic().Find(kProducerId);
    ASSERT_NE(rec, nullptr);
    // The records are shared configuration that outlives this battle: put back afterwards.
    struct Restore {
        // Copies the record back when the test is left, also by a failing ASSERT, which returns
        // early. It is declared after b and so destroyed before it, while the battle is still up.
        CardManagement::CharacterData* rec;
        CardManagement::CharacterData saved;
        ~Restore() { *rec = saved; }
    } restore{rec, *rec};
    engine::TemplateRef maker;
    maker.name = DefineMoneyMakerTemplate();
    rec->template_ = maker;
    rec->place_CD = 1;
    ASSERT_TRUE(b.RunToQuietWaves());
    StopRandomMoney();  // no income at all: producers are wanted until the board is full of them
    const std::map<int, int> price = {{kShooterId, 100}, {kLobberId, 150}, {kProducerId, 50}};
    // Starts below zero by the price of what already stands, because the loop at the end adds up
    // the whole board: a producer bought earlier counts -50 and then +50, so only purchases made
    // out of start remain.
    int spent = 0;
    for (const Placed& p : DefendersOnBoard())  // bought in the countdown, before the windfall
        spent -= price.at(p.cardID);
    const int start = 50000;
    // Far more than the expected board can cost: 12 * 50 for producers and at most 6 * 150 for
    // shooters is 1500, so money is not the limit.
    b.SetMoney(start);
    b.RunUntil([] { return false; }, 60 * 40);

    const std::vector<Placed> placed = DefendersOnBoard();
    int producersPerRow[6] = {};
    for (const Placed& p : placed) {
        ASSERT_TRUE(price.count(p.cardID)) << p.cardID;
        spent += price.at(p.cardID);
        if (p.cardID == kProducerId) {
            EXPECT_LT(p.column, 2) << "row " << p.row;
            ++producersPerRow[p.row];
        } else {
            EXPECT_GE(p.column, 2) << "a shooter in the producers' columns";
        }
    }
    EXPECT_EQ(Count(placed, kProducerId), 12);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(producersPerRow[r], 2) << r;
    // With no attackers about: one shooter a row and no more.
    EXPECT_EQ(Count(placed, kShooterId) + Count(placed, kLobberId), 6);
    EXPECT_EQ(b.Money(), start - spent) << "each placement paid its price, nothing else";
}

TEST(AutoplayBattle, DoesNothingWhilePausedOrOnceTheBattleHasEnded) {
    CommandLineBattle b(kAutoplay11);
    ASSERT_TRUE(b.RunToQuietWaves());
    StopRandomMoney();
    b.SetMoney(0);
    ASSERT_TRUE(b.RunUntil([] { return CardOf(kShooterId)->cardState == CardState::WaitMoney; }, 900));
    b.SendEnemy("Enemy_MD", 2);
    b.gpm()->PauseGame();
    // Exactly the shooter's price, so only the pause holds the purchase back.
    b.SetMoney(100);
    // The engine frame and the autoplay step are called directly here, so the step is sure to run
    // although the game is paused.
    for (int i = 0; i < 30; ++i) {
        b.e.Frame(kDt);
        autoplay::Step();
    }
    EXPECT_TRUE(DefendersOnBoard().empty()) << "paused";
    b.gpm()->ContinueGame();
    b.Frame();
    b.Frame();
    ASSERT_EQ(DefendersOnBoard().size(), 1u);

    b.gpm()->GameFailure();
    // Taken after the failure, so a later purchase would raise it. Money is compared with GE,
    // since income may still arrive.
    const int placements = autoplay::Player().placements();
    const int money = b.Money();
    for (int i = 0; i < 600; ++i) {
        b.e.Frame(kDt);
        autoplay::Step();
    }
    EXPECT_EQ(autoplay::Player().placements(), placements);
    EXPECT_EQ(DefendersOnBoard().size(), 1u);
    EXPECT_GE(b.Money(), money) << "nothing was bought after the end";
}

TEST(AutoplayBattle, ItsLookAndChoiceAllocateNothing) {
    CommandLineBattle b(kAutoplay11);
    ASSERT_TRUE(b.RunToQuietWaves());
    StopRandomMoney();
    b.SetMoney(0);  // every card waits for money: each step looks, weighs and places nothing
    // One enemy in each of the six rows, two kinds in turn, at x = 20 to 25, so that the player
    // has something to weigh in every row.
    for (int row = 0; row < 6; ++row)
        b.SendEnemy(row % 2 ? "Enemy_MD" : "Enemy_QT", row, 20.f + static_cast<float>(row));
    // Lets first-time allocations happen before counting starts.
    b.RunUntil([] { return false; }, 120);
    // A player that sees no cards or enemies might allocate nothing either, so both are shown to
    // be there.
    ASSERT_GT(autoplay::Player().view().handSize, 0);
    ASSERT_EQ(autoplay::Player().view().rows[3].enemies, 1);
    long allocations = 0;
    for (int i = 0; i < 120; ++i) {
        b.e.Frame(kDt);
        // Only the step is inside the count; the engine frame before it may allocate.
        allocations += CountAllocations([] { autoplay::Step(); });
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(autoplay::Player().placements(), 0);
    // The counter itself counts.
    static std::vector<int>* kept = nullptr;
    // The static pointer keeps the allocation visible outside the lambda; a vector that never left
    // it could be optimised away and count 0.
    EXPECT_GT(CountAllocations([] { kept = new std::vector<int>(8); }), 0);
    delete kept;
}

// A victory with `dark` generators drained: the stars and the unlock reach the save on disk.
struct VictoryCase {
    int dark;
    int stars;
};

class AutoplayVictory : public ::testing::TestWithParam<VictoryCase> {};

TEST_P(AutoplayVictory, IsRecordedAsTheVictoryButtonRecordsIt) {
    const VictoryCase c = GetParam();
    TempDir reportDir;
    const std::string report = reportDir.path() + "/R.json";
    CommandLineBattle b({"--level", "1-1", "--autoplay", "--report", report});
    ASSERT_TRUE(b.RunToQuietWaves());
    // Generators 0 to dark - 1 are drained; with dark = 0 the loop does nothing and all three
    // stars are due.
    for (int i = 0; i < c.dark; ++i)
        PowerManager::Instance()->UpdateElectricViews(i, 100, false);
    b.gpm()->GameVictory();
    b.Frame();
    EXPECT_TRUE(b.ended);
    EXPECT_TRUE(b.gpm()->resultRecorded());
    ASSERT_TRUE(battlecli::FinishBattleRun());

    auto* dm = DataManagement::DataManager::Instance();
    EXPECT_EQ(dm->GetTargetGameLevel(0), 2) << "the next level is open";
    EXPECT_EQ(dm->GetSelectedLevelStarNum(), c.stars);
    EXPECT_EQ(dm->GetNumOfStar(), c.stars);

    std::string text, error;
    // Parsed from the file again, so the check does not rest on what the data manager holds in
    // memory.
    ASSERT_TRUE(engine::ReadTextFile(b.data.path() + "/KPDPlayerData.json", text));
    engine::Value save;
    ASSERT_TRUE(engine::ParseJson(text, save, error)) << error;
    EXPECT_EQ(save["gameLevel"][0].AsInt(), 2);
    EXPECT_EQ(save["levelStars"][0].AsInt(), c.stars);

    ASSERT_TRUE(engine::ReadTextFile(report, text));
    engine::Value r;
    ASSERT_TRUE(engine::ParseJson(text, r, error)) << error;
    EXPECT_EQ(r["state"].AsString(), "victory");
    EXPECT_EQ(r["stars"].AsInt(), c.stars);
}

// No dark generator gives 3 stars, one gives 2 and three still give 1.
INSTANTIATE_TEST_SUITE_P(Stars, AutoplayVictory,
                         ::testing::Values(VictoryCase{0, 3}, VictoryCase{1, 2}, VictoryCase{3, 1}));

TEST(AutoplayBattle, AFailureIsNotRecorded) {
    CommandLineBattle b(kAutoplay11);
    ASSERT_TRUE(b.RunToQuietWaves());
    // With all six drained the battle fails by itself in the next frame; GameFailure is not called
    // here.
    for (int i = 0; i < 6; ++i)
        PowerManager::Instance()->UpdateElectricViews(i, 100, false);
    b.Frame();
    EXPECT_TRUE(b.ended);
    EXPECT_EQ(b.state(), BattleState::Failure);
    auto* dm = DataManagement::DataManager::Instance();
    EXPECT_EQ(dm->GetTargetGameLevel(0), 1);
    EXPECT_EQ(dm->GetSelectedLevelStarNum(), 0);
}

TEST(AutoplayBattle, ANewBattleStartsItAfresh) {
    CommandLineBattle b(kAutoplay11);
    ASSERT_TRUE(b.RunToQuietWaves());
    b.SetMoney(1000);
    b.SendEnemy("Enemy_MD", 0);
    // The first battle must have placed something, or the zero after the reopening would prove
    // nothing.
    ASSERT_TRUE(b.RunUntil([] { return autoplay::Player().placements() > 0; }, 900));
    // The level opened again, as a restart would: every cell and card of the old scene goes.
    ASSERT_TRUE(battlelaunch::OpenBattle(1, 1, true));
    b.Frame();
    b.Frame();
    EXPECT_EQ(autoplay::Player().placements(), 0);
    EXPECT_TRUE(DefendersOnBoard().empty());
    ASSERT_TRUE(b.RunToQuietWaves());
    b.SetMoney(1000);
    b.SendEnemy("Enemy_MD", 3);
    // Waits for a kShooterId defender, so the loop below has at least one row to check; other
    // cards are not looked at.
    ASSERT_TRUE(b.RunUntil([] { return ShootersOnBoard() > 0; }, 900));
    // What it learned of the old battle (row 0 attacked) is gone: its first shooter goes to row 3.
    for (const Placed& p : DefendersOnBoard()) {
        if (p.cardID == kShooterId) {
            EXPECT_EQ(p.row, 3);
        }
    }
}

TEST(AutoplayBattle, PlaysLevelOneToAThreeStarVictory) {
    TempDir reportDir;
    const std::string report = reportDir.path() + "/R.json";
    // A fixed seed, 2, starts the random draws from the same point on every run.
    CommandLineBattle b({"--level", "1-1", "--autoplay", "--report", report}, 2);
    ASSERT_TRUE(b.started);
    b.RunUntil([] { return false; }, 60 * 60 * 12);
    ASSERT_TRUE(b.ended) << "the battle ends by itself";
    ASSERT_TRUE(battlecli::FinishBattleRun());
    std::string text, error;
    ASSERT_TRUE(engine::ReadTextFile(report, text));
    engine::Value r;
    ASSERT_TRUE(engine::ParseJson(text, r, error)) << error;
    EXPECT_EQ(r["state"].AsString(), "victory");
    EXPECT_EQ(r["stars"].AsInt(), 3);
    for (size_t i = 0; i < r["power"].size(); ++i)
        EXPECT_GT(r["power"][i].AsInt(), 0) << i;
    // Sensible, not lavish: well short of a full board of 54.
    EXPECT_LT(r["defenders"].AsInt(), 40);
    EXPECT_EQ(DataManagement::DataManager::Instance()->GetTargetGameLevel(0), 2);
}

}  // namespace
