#pragma once
#include <array>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Collider2D;
}
class CellManager;
namespace CardManagement {
class CardTemplate;
}

namespace fetest {

struct FrontWorld;

// A player with one pointer. It looks at the battle as the screen shows it (pickups lying on
// the field, lit cards, walkers in the rows) and acts only by pressing, moving and releasing
// the pointer: a hold swept over the pickups, and cards dragged from the bar onto cells.
// Both cards it plays attack along their row: they go on the rows that are walked, the row
// with the fewest defenders for its walkers first, and while nobody walks, on the thinnest row.
class PointerPlayer {
public:
    static constexpr int kShooterId = 100;  // seeds along the row
    static constexpr int kLobberId = 103;   // shells over the row's front

    explicit PointerPlayer(FrontWorld& w);

    // One hold over every pickup that can be taken now; the number of pickups passed over.
    int SweepPickups();
    // Drags the card of `slot` from its lit face onto `cell` and lets go there.
    void DragCardOnto(int slot, const CellManager& cell);
    // Where the card of `slot` would go now; null while it is better kept.
    CellManager* TargetFor(int slot);
    // The pause between two waves is measured on the wall clock; a player who has the field in
    // hand cuts it short with the "next wave" button. Whether it was pressed.
    bool CallNextWave();
    // One look at the field and what follows from it: a sweep, every lit card it wants to use,
    // then the next wave if the field allows it.
    void Turn();

    CardManagement::CardTemplate* CardIn(int slot) const;
    bool IsLit(int slot) const;  // ready: bright face shown, money enough
    int SlotOf(int cardId) const;
    // Pickups on the field that can be taken now, in world points.
    const std::vector<engine::Vec2>& Pickups();

    int placements() const { return placements_; }
    int sweeps() const { return sweeps_; }
    int wavesCalled() const { return wavesCalled_; }

private:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 9;
    // A line of defenders in every row is enough for the quiet times; money waits for walkers.
    static constexpr int kQuietLine = 3;

    void Look();
    int Count(int row, int firstColumn, int lastColumn) const;
    CellManager* LeftmostFree(int row, int firstColumn, int lastColumn) const;
    CellManager* RowCell() const;

    FrontWorld& w_;
    std::vector<engine::Collider2D*> found_;
    std::vector<CellManager*> cells_;
    std::vector<engine::Vec2> pickups_;
    std::array<CellManager*, kRows * kColumns> board_{};
    std::array<int, kRows> walkers_{};  // attackers now in each row
    std::array<float, kRows> nearest_{};
    int placements_ = 0;
    int sweeps_ = 0;
    int wavesCalled_ = 0;
};

}  // namespace fetest
