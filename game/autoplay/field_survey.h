#pragma once
#include <array>
#include <vector>

#include "game/autoplay/field_view.h"

namespace engine {
class Collider2D;
}
class CellManager;

// The built-in player's look at the battle: what a player sees on the screen, gathered anew
// each frame. The raw pointers gathered here are good for the frame they were gathered in only.
namespace autoplay {

using CellGrid = std::array<CellManager*, kRows * kColumns>;

// Lists reused frame after frame, so a survey allocates nothing once they have grown.
class SurveyScratch {
public:
    SurveyScratch();
    // Empties the lists (keeping their room), so no pointer outlives its frame.
    void Clear();
    std::vector<engine::Collider2D*> found;
    std::vector<CellManager*> cells;
};

// The row of the board at height `y`, or -1 off the board.
int RowOfY(float y);
// Sweeps up every pickup that can be collected now, as the pointer sweep does, and returns the
// money they bring. Counts the attackers of each row into `view` (rows are cleared first).
int SweepAndCountAttackers(FieldView& view, SurveyScratch& scratch);
// The cells of the board, what stands in them (roles from the hand in `view`, which must be
// filled already), and which rows still have a running generator.
void LookAtBoard(FieldView& view, CellGrid& grid, SurveyScratch& scratch);

}  // namespace autoplay
