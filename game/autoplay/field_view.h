#pragma once
#include <array>

#include "game/autoplay/card_role.h"
#include "game/battle/board_layout.h"

// What the built-in player knows of the battle at one moment: plain records, filled from the
// scene each frame (field_survey.h) and read by the planner (play_planner.h).
namespace autoplay {

inline constexpr int kRows = boardlayout::kRows;
inline constexpr int kColumns = boardlayout::kColumns;
inline constexpr int kMaxHand = 16;
// Producers go on the back columns; shooters in front of them.
inline constexpr int kProducerColumns = 2;

struct CellView {
    bool exists = false;
    bool free = false;
    int occupantCard = 0;  // card ID of the defender standing there, 0 when none
};

struct RowView {
    bool live = false;           // it has cells and its generator still runs
    int enemies = 0;             // attackers in the row now
    int threatHP = 0;            // their hit points together
    float nearestEnemyX = 1e9f;  // the attacker nearest the generators
    int shooters = 0;
    int producers = 0;
    int others = 0;
    bool everAttacked = false;  // attackers have walked this row before in this battle
    std::array<CellView, kColumns> cells{};
};

struct HandCard {
    int slot = -1;
    CardRole role = CardRole::None;
    int id = 0;
    int price = 0;
    float cooldown = 0;  // seconds after a placement
    bool ready = false;  // cooled and affordable: a placement now goes through
    int targetID = 0;    // upgrades: the card whose defender it replaces
};

struct FieldView {
    std::array<RowView, kRows> rows{};
    std::array<HandCard, kMaxHand> hand{};
    int handSize = 0;
    int money = 0;
    float income = 0;  // money swept up per game second, lately
    int cover = 0;     // shooters every live row should have: the most CoverNeed has been so far
};

// One placement: card `slot` onto the cell at `row`, `column`.
struct Move {
    int slot = -1;
    int row = -1;
    int column = -1;
    bool valid() const { return slot >= 0 && row >= 0 && column >= 0; }
};

}  // namespace autoplay
