#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Collider2D;
class SceneObject;
}  // namespace engine
class CellManager;

namespace CardManagement {

struct CardData;
class Card;

// What the placing controls share: the cell search, the occupancy rule and the placement itself.
namespace placement {

inline constexpr float kSearchRadius = 2;
inline constexpr float kPreviewOffsetX = 4;

enum class Result { Placed, Refused, Unpaid, Paused, NoData };

// The cell whose centre is nearest to `point` and closer than `radius`; null when none.
// `scratch` is the caller's reused list, so searching never allocates in steady state.
CellManager* FindCell(engine::Vec2 point, float radius, unsigned cellMask,
                      std::vector<engine::Collider2D*>& scratch);
// Every cell found by the last FindCell, for taking their highlight off.
void ClearHighlights(const std::vector<engine::Collider2D*>& cells);

// Whether `data` may go onto `cell` now (an upgrade is not decided here: it needs its object).
bool OccupancyAllows(const CardData& data, const engine::SceneObject& cell);

// Places `data` on `cell`. A bar card pays `data.price` only after success, and refuses what it
// cannot pay in full; `card` (may be null) then starts its cooldown. Nothing while paused.
Result Place(const CardData& data, CellManager& cell, bool payFromBar, Card* card);

// Pointer helpers: world point of a screen point (z 0), and whether the game stands still.
engine::Vec2 ScreenToWorld(engine::Vec2 screen);
bool GamePaused();
// The answer to a refused placement: the hint and its sound.
void ShowRefusal();
int RefusalCount();

}  // namespace placement
}  // namespace CardManagement
