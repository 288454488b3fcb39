/*
 * Tests the automatic player's planner on hand-built FieldView snapshots, with no engine or battle
 * running. Board() makes an empty field, Attack(), Stand() and CoverAllRows() change it, and
 * Plan() answers with one Move, which may be invalid when nothing should be bought. PlayOut()
 * feeds the moves back into the view to see where repeated planning comes to rest. The view holds
 * cells and per-row counters side by side, and Stand() changes both together.
 */
#include <gtest/gtest.h>

#include "game/autoplay/play_planner.h"

using namespace autoplay;

namespace {

// The slot is what a Move carries back. Here it equals the card's index in the hand, but later
// tests put slots 2 and 3 at index 1, so a card has to be found by its slot.
constexpr int kShooterSlot = 0;
constexpr int kProducerSlot = 1;

// Six live rows of free cells; in hand a shooter (100, 7 s) and a producer (50, 7 s), both ready.
FieldView Board(int money = 1000) {
    FieldView f;
    for (RowView& r : f.rows) {
        r.live = true;
        for (CellView& c : r.cells)
            c = CellView{true, true, 0};
    }
    // In order: slot, role, card ID, price, cooldown in seconds, ready, and the card ID an upgrade
    // goes onto (0 for none).
    f.hand[0] = HandCard{kShooterSlot, CardRole::Shooter, 100, 100, 7, true, 0};
    f.hand[1] = HandCard{kProducerSlot, CardRole::Producer, 101, 50, 7, true, 0};
    f.handSize = 2;
    f.money = money;
    f.income = 100;  // plenty unless a test says otherwise
    return f;
}

// Replaces the row's attack, it does not add to it. everAttacked is set too, which by itself gives
// a row a need of one shooter once the enemies are gone.
void Attack(FieldView& f, int row, int enemies, int hp, float nearestX = 20) {
    RowView& r = f.rows[static_cast<size_t>(row)];
    r.enemies = enemies;
    r.threatHP = hp;
    r.nearestEnemyX = nearestX;
    r.everAttacked = true;
}

// Puts a defender of `role` into the first free cell of `row` from `column` on.
void Stand(FieldView& f, int row, CardRole role, int column) {
    RowView& r = f.rows[static_cast<size_t>(row)];
    // Exactly `column` is filled. The IDs match the hand of Board(): 101 for a producer and 100
    // for the other roles.
    r.cells[static_cast<size_t>(column)] = CellView{true, false, role == CardRole::Producer ? 101 : 100};
    if (role == CardRole::Shooter) ++r.shooters;
    if (role == CardRole::Producer) ++r.producers;
    if (role == CardRole::Other) ++r.others;
}

// One shooter per row, in the first column in front of the producers', so that no row is bare.
void CoverAllRows(FieldView& f) {
    for (int r = 0; r < kRows; ++r)
        Stand(f, r, CardRole::Shooter, kProducerColumns);
}

// Applies the plan's moves to the view, as a placement would, until it stops or `max` moves.
int PlayOut(FieldView& f, int max = 60) {
    // Between two plans only money, cells and counters change. Income and readiness stay as the
    // test set them, so a ready card can be played again at once.
    int n = 0;
    for (; n < max; ++n) {
        const Move m = Plan(f);
        if (!m.valid()) break;
        const HandCard* c = nullptr;
        for (int i = 0; i < f.handSize; ++i)
            if (f.hand[static_cast<size_t>(i)].slot == m.slot) c = &f.hand[static_cast<size_t>(i)];
        // EXPECT_NE reports an unknown slot but does not leave the function; the break after it
        // prevents the null dereference.
        EXPECT_NE(c, nullptr);
        if (!c) break;
        EXPECT_TRUE(f.rows[static_cast<size_t>(m.row)].cells[static_cast<size_t>(m.column)].free);
        f.money -= c->price;
        Stand(f, m.row, c->role, m.column);
    }
    return n;
}

// The expected needs fit one shooter for each started 400 hit points: 400 gives 1, 401 gives 2,
// and 3500 / 400 = 8.75 gives 9. An empty row that was attacked before still needs 1.
TEST(ThreatNeed, GrowsWithTheHitPointsInTheRow) {
    struct Case {
        int enemies, hp;
        bool attackedBefore;
        int need;
    } cases[] = {
        {0, 0, false, 0},   {0, 0, true, 1},    {1, 200, false, 1},  {1, 400, false, 1},
        {2, 401, false, 2}, {3, 1200, true, 3}, {5, 3500, false, 9},
    };
    for (const Case& c : cases) {
        RowView r;
        r.live = true;
        r.enemies = c.enemies;
        r.threatHP = c.hp;
        r.everAttacked = c.attackedBefore;
        EXPECT_EQ(ThreatNeed(r), c.need) << c.hp;
        r.live = false;
        EXPECT_EQ(ThreatNeed(r), 0) << "a dark row needs nothing";
    }
}

TEST(Plan, TheRowUnderAttackIsDefendedFirst) {
    FieldView f = Board();
    Attack(f, 4, 1, 200);
    const Move m = Plan(f);
    EXPECT_EQ(m.slot, kShooterSlot);
    EXPECT_EQ(m.row, 4);
    EXPECT_EQ(m.column, kProducerColumns) << "shooters stand just in front of the producers";
}

TEST(Plan, TheMostOutmatchedRowComesFirstThenTheNearestAttacker) {
    FieldView f = Board();
    CoverAllRows(f);
    Attack(f, 1, 2, 800, 20);   // needs 2, has 1
    Attack(f, 3, 3, 1200, 22);  // needs 3, has 1
    // Row 1 lacks 2 - 1 = 1 shooter and row 3 lacks 3 - 1 = 2, so row 3 wins although its attacker
    // is farther away (22 against 20).
    EXPECT_EQ(Plan(f).row, 3);

    FieldView g = Board();
    // Both rows need 1 and have none, so the shortage is a tie and the distance decides.
    Attack(g, 1, 1, 300, 15);
    Attack(g, 5, 1, 300, 5);  // just as outmatched, but nearer the generators
    EXPECT_EQ(Plan(g).row, 5);
}

TEST(Plan, DefenceStaysInProportionToTheThreat) {
    // PlayOut makes at most 60 moves, 6000 in shooters, so money never limits the result and the
    // planner has to stop by itself.
    FieldView f = Board(100000);
    f.hand[1].role = CardRole::None;  // no producers: all the money could go to shooters
    Attack(f, 2, 3, 1200);
    Attack(f, 5, 1, 300);
    PlayOut(f);
    // Three for 1200 hit points, one for 300, one in every other row and nothing stacked past
    // the even share of the whole threat (1500 / 6 rows: one each).
    EXPECT_EQ(f.rows[2].shooters, 3);
    EXPECT_EQ(f.rows[5].shooters, 1);
    for (int r : {0, 1, 3, 4})
        EXPECT_EQ(f.rows[static_cast<size_t>(r)].shooters, 1) << r;
}

TEST(Plan, RowsAreRaisedEvenlyToTheCoverLevel) {
    FieldView f = Board(100000);
    f.hand[1].role = CardRole::None;
    // Row 0 needs just 1 shooter for its 100 hit points; the second one there, and both in the
    // quiet rows, come from the cover level.
    f.cover = 2;
    Attack(f, 0, 1, 100);
    PlayOut(f);
    for (int r = 0; r < kRows; ++r)
        EXPECT_EQ(f.rows[static_cast<size_t>(r)].shooters, 2) << r;
}

TEST(Plan, ADefendedRowGetsNoMoreWhileAnotherIsBare) {
    FieldView f = Board();
    Attack(f, 0, 1, 200);
    Stand(f, 0, CardRole::Shooter, 2);
    Stand(f, 0, CardRole::Shooter, 3);
    // Row 0 needs 1 and has 2, so the next shooter belongs to one of the five rows that have none.
    const Move m = Plan(f);
    ASSERT_TRUE(m.valid());
    EXPECT_NE(m.row, 0);
    EXPECT_EQ(f.rows[static_cast<size_t>(m.row)].shooters, 0);
}

TEST(Plan, ProducersWhileIncomeIsLowOnTheBackColumnsUpToTheirLimit) {
    FieldView f = Board(100000);
    // No income keeps producers wanted throughout, so what ends the placing is their limit and not
    // a satisfied demand.
    f.income = 0;
    f.hand[0].ready = false;  // shooters cooling: only producers can go now
    const int placed = PlayOut(f);
    EXPECT_EQ(placed, ProducerLimit(f));
    EXPECT_EQ(ProducerLimit(f), kRows * kProducerColumns);
    for (const RowView& r : f.rows) {
        EXPECT_EQ(r.producers, kProducerColumns);
        for (int c = kProducerColumns; c < kColumns; ++c)
            EXPECT_TRUE(r.cells[static_cast<size_t>(c)].free) << "a producer in front of the back columns";
    }
    EXPECT_FALSE(Plan(f).valid()) << "past the limit nothing more";
}

TEST(Plan, ProducersSpreadOverTheRowsAwayFromAttackers) {
    FieldView f = Board();
    f.income = 0;
    f.hand[0].ready = false;
    Stand(f, 0, CardRole::Producer, 0);
    Attack(f, 1, 1, 200);
    // The counter is raised without filling cells: the row counts as defended (needs 1, has 5),
    // which leaves the attack itself as the reason to keep producers out.
    f.rows[1].shooters = 5;  // defended, still under attack
    const Move m = Plan(f);
    EXPECT_EQ(m.slot, kProducerSlot);
    EXPECT_EQ(m.row, 2) << "not the row that has one, nor the one under attack";
    EXPECT_EQ(m.column, 0);
}

TEST(Plan, EnoughIncomeBuysNoMoreProducers) {
    FieldView f = Board();
    CoverAllRows(f);
    // Demand here is one shooter of 100 every 7 s, about 14.3 per second. Income that matches it
    // ends the buying of producers; half of it starts it again.
    f.income = ShooterDemand(f);
    EXPECT_NEAR(ShooterDemand(f), 100.f / 7, 1e-4);
    EXPECT_FALSE(Plan(f).valid());
    f.income = ShooterDemand(f) * 0.5f;
    EXPECT_EQ(Plan(f).slot, kProducerSlot);
}

// The shooter's price of 100 has to remain after a producer is paid: 149 - 50 = 99 falls short,
// while 150 - 50 = 100 is just enough.
TEST(Plan, MoneyIsKeptForAThreatenedRowWhileItsShooterCools) {
    struct Case {
        int money;
        bool producerExpected;
    } cases[] = {{149, false}, {150, true}, {400, true}};
    for (const Case& c : cases) {
        FieldView f = Board(c.money);
        f.income = 0;
        Attack(f, 3, 1, 200);
        f.hand[0].ready = false;
        const Move m = Plan(f);
        EXPECT_EQ(m.valid(), c.producerExpected) << c.money;
        if (m.valid()) {
            EXPECT_EQ(m.slot, kProducerSlot);
        }
    }
}

TEST(Plan, ShootersLeaveTheBackColumnsToProducersUnlessTheRowIsFull) {
    FieldView f = Board();
    // Leaves only the producers' columns of row 2 free, so that is where the next defender of this
    // row has to go.
    for (int c = kProducerColumns; c < kColumns; ++c)
        Stand(f, 2, CardRole::Shooter, c);
    Attack(f, 2, 5, 3500);
    const Move m = Plan(f);
    EXPECT_EQ(m.row, 2);
    EXPECT_EQ(m.column, 0) << "a row under attack takes what room there is";

    FieldView g = Board();
    // With income this high no producer is wanted, so a move could only come from the cover level
    // of 9, which no row has reached.
    g.income = 1000;
    for (int r = 0; r < kRows; ++r)
        for (int c = kProducerColumns; c < kColumns; ++c)
            Stand(g, r, CardRole::Shooter, c);
    g.cover = 9;
    EXPECT_FALSE(Plan(g).valid()) << "cover never takes the producers' columns while they are wanted";
}

TEST(Plan, DarkRowsAreLeftAlone) {
    FieldView f = Board();
    for (RowView& r : f.rows)
        r.live = false;
    Attack(f, 2, 4, 2000);
    // A ready producer and no income would call for a purchase on a live field; the dark rows
    // outweigh both that and the attack.
    f.income = 0;
    EXPECT_FALSE(Plan(f).valid());
    EXPECT_EQ(ProducerLimit(f), 0);
}

TEST(Plan, NothingUnreadyOrUnaffordableIsPlanned) {
    FieldView f = Board(1000);
    Attack(f, 1, 1, 200);
    f.hand[0].ready = false;
    f.hand[1].ready = false;
    EXPECT_FALSE(Plan(f).valid());
    // The cards are still in the array and the first is ready again, so handSize has to decide
    // what counts as held.
    f.handSize = 0;
    f.hand[0].ready = true;
    EXPECT_FALSE(Plan(f).valid()) << "an empty hand";
}

TEST(Plan, AnUpgradeGoesOntoItsDefenderInTheRowUnderMostPressure) {
    FieldView f = Board();
    CoverAllRows(f);
    // Takes the producer's place in the hand: slot 2, price 200, to be put onto a defender with
    // card ID 106.
    f.hand[1] = HandCard{2, CardRole::Upgrade, 123, 200, 15, true, 106};
    f.rows[1].cells[4] = CellView{true, false, 106};
    f.rows[4].cells[6] = CellView{true, false, 106};
    Attack(f, 4, 1, 300);
    // Row 4 needs 1 shooter for 300 hit points and has 2, so no new shooter competes with the
    // upgrade, and the attack decides between the two defenders with ID 106.
    f.rows[4].shooters = 2;
    const Move m = Plan(f);
    EXPECT_EQ(m.slot, 2);
    EXPECT_EQ(m.row, 4);
    EXPECT_EQ(m.column, 6);
}

TEST(Plan, OtherDefendersStandInFrontOfTheShootersOnePerRow) {
    FieldView f = Board();
    CoverAllRows(f);
    f.hand[1] = HandCard{3, CardRole::Other, 102, 50, 20, true, 0};
    Attack(f, 3, 1, 200);
    Move m = Plan(f);
    EXPECT_EQ(m.slot, 3);
    EXPECT_EQ(m.row, 3);
    EXPECT_EQ(m.column, kColumns - 1);
    Stand(f, 3, CardRole::Other, kColumns - 1);
    // With one such defender in row 3 the plan is empty: the five rows without an attacker do not
    // ask for one.
    EXPECT_FALSE(Plan(f).valid());
}

}  // namespace
