#include "game/autoplay/autoplay.h"

#include <array>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/battle/cell_manager.h"
#include "game/battle/game_progress_manager.h"
#include "game/cards/card.h"
#include "game/cards/card_bar.h"
#include "game/cards/card_template.h"
#include "game/cards/click_card.h"
#include "game/cards/drag_card.h"
#include "game/cards/placement.h"
#include "game/cards/select_card_manager.h"
#include "game/data/card_data.h"
#include "game/economy/money.h"
#include "game/enemies/enemy.h"

namespace autoplay {
namespace {

constexpr int kRows = 6;
constexpr int kColumns = 9;
constexpr int kShooterId = 100;
constexpr int kProducerId = 101;
// Producers go on the back two columns, and no more of them than that: past it, money
// buys defence.
constexpr int kProducerColumns = 2;
// The whole field and the sky above it, pickups and attackers alike (board 6 x 9 at x -16..8,
// spawn points at x 26).
constexpr engine::Vec2 kFieldCentre{4, -1.5f};
constexpr float kFieldRadius = 34;
// Board geometry: row r at y = 6 - 3r.
constexpr float kTopRowY = 6;
constexpr float kRowPitch = 3;

struct State {
    std::vector<engine::Collider2D*> found;
    std::vector<CellManager*> cells;
    std::array<bool, kRows> everAttacked{};
    State() {
        found.reserve(256);
        cells.reserve(kRows * kColumns);
    }
};

State& S() {
    static State s;
    return s;
}

int RowOfY(float y) {
    const float r = (kTopRowY - y) / kRowPitch;
    const int i = static_cast<int>(r + (r >= 0 ? 0.5f : -0.5f));
    return (i >= 0 && i < kRows) ? i : -1;
}

const CardManagement::CardData* DataOf(const CardManagement::CardTemplate& t) {
    const engine::SceneObject& o = t.gameObject();
    if (auto* c = o.GetComponentInChildren<CardManagement::ClickCard>(true); c && c->cardData)
        return c->cardData.get();
    if (auto* d = o.GetComponentInChildren<CardManagement::DragCard>(true); d && d->cardData)
        return d->cardData.get();
    return nullptr;
}

struct Board {
    std::array<CellManager*, kRows * kColumns> cell{};
    std::array<float, kRows> nearestEnemyX{};  // smallest x of an attacker in the row
    std::array<bool, kRows> attacked{};
    std::array<bool, kRows> live{};
};

// Sweeps up every collectable pickup and notes where the attackers are.
void LookAtField(Board& b) {
    State& s = S();
    for (float& x : b.nearestEnemyX)
        x = 1e9f;
    engine::Physics2D::OverlapCircleAll(kFieldCentre, kFieldRadius, s.found, engine::Physics2D::kAllLayers);
    for (engine::Collider2D* c : s.found) {
        if (!c || !c->enabled()) continue;
        engine::SceneObject& o = c->gameObject();
        if (c->CompareTag("Money")) {
            if (auto* m = o.GetComponent<Money>(); m && m->isCollectable()) m->CollectItem();
            continue;
        }
        if (auto* e = o.GetComponent<Enemy>(); e && e->IsOnField()) {
            const engine::Vec3 p = e->transform().position();
            const int r = RowOfY(p.y);
            if (r < 0) continue;
            b.attacked[static_cast<size_t>(r)] = true;
            s.everAttacked[static_cast<size_t>(r)] = true;
            if (p.x < b.nearestEnemyX[static_cast<size_t>(r)]) b.nearestEnemyX[static_cast<size_t>(r)] = p.x;
        }
    }
    CellManager::LiveCells(s.cells);
    for (CellManager* cm : s.cells) {
        if (!cm || cm->row < 0 || cm->row >= kRows || cm->Cell_X() < 0 || cm->Cell_X() >= kColumns) continue;
        b.cell[static_cast<size_t>(cm->row * kColumns + cm->Cell_X())] = cm;
        b.live[static_cast<size_t>(cm->row)] = true;
    }
}

int CountInRow(const Board& b, int row, int firstCol, int lastCol) {
    int n = 0;
    for (int c = firstCol; c <= lastCol; ++c)
        if (CellManager* cm = b.cell[static_cast<size_t>(row * kColumns + c)]; cm && cm->GetIsUsedOrNot())
            ++n;
    return n;
}

CellManager* LeftmostFree(const Board& b, const CardManagement::CardData& d, int row, int firstCol,
                          int lastCol) {
    for (int c = firstCol; c <= lastCol; ++c) {
        CellManager* cm = b.cell[static_cast<size_t>(row * kColumns + c)];
        if (cm && !cm->GetIsUsedOrNot() && CardManagement::placement::OccupancyAllows(d, cm->gameObject()))
            return cm;
    }
    return nullptr;
}

// Producers: the back columns of the live rows, the row with the fewest first.
CellManager* ProducerCell(const Board& b, const CardManagement::CardData& d) {
    CellManager* best = nullptr;
    int bestCount = kColumns + 1;
    for (int r = 0; r < kRows; ++r) {
        if (!b.live[static_cast<size_t>(r)]) continue;
        const int n = CountInRow(b, r, 0, kProducerColumns - 1);
        if (n >= bestCount) continue;
        if (CellManager* cm = LeftmostFree(b, d, r, 0, kProducerColumns - 1)) {
            best = cm;
            bestCount = n;
        }
    }
    return best;
}

// Defenders: rows under attack, the nearest attacker first; then rows attacked before; then
// (only for row shooters) nothing, money is kept for the next threat.
CellManager* DefenderCell(const Board& b, const CardManagement::CardData& d) {
    std::array<int, kRows> order{};
    int n = 0;
    for (int r = 0; r < kRows; ++r)
        if (b.attacked[static_cast<size_t>(r)] && b.live[static_cast<size_t>(r)])
            order[static_cast<size_t>(n++)] = r;
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && b.nearestEnemyX[static_cast<size_t>(order[static_cast<size_t>(j)])] <
                                     b.nearestEnemyX[static_cast<size_t>(order[static_cast<size_t>(j - 1)])];
             --j)
            std::swap(order[static_cast<size_t>(j)], order[static_cast<size_t>(j - 1)]);
    // Among the threatened rows, one with fewer defenders is served before the next attacker.
    int bestRow = -1, bestCount = kColumns + 1;
    for (int i = 0; i < n; ++i) {
        const int r = order[static_cast<size_t>(i)];
        const int c = CountInRow(b, r, kProducerColumns, kColumns - 1);
        if (c < bestCount && LeftmostFree(b, d, r, 0, kColumns - 1)) {
            bestRow = r;
            bestCount = c;
        }
    }
    if (bestRow < 0) {
        for (int r = 0; r < kRows; ++r) {
            if (!S().everAttacked[static_cast<size_t>(r)] || !b.live[static_cast<size_t>(r)]) continue;
            const int c = CountInRow(b, r, kProducerColumns, kColumns - 1);
            if (c < bestCount && LeftmostFree(b, d, r, 0, kColumns - 1)) {
                bestRow = r;
                bestCount = c;
            }
        }
    }
    return bestRow < 0 ? nullptr : LeftmostFree(b, d, bestRow, 0, kColumns - 1);
}

int CountProducers(const Board& b) {
    int n = 0;
    for (int r = 0; r < kRows; ++r)
        n += CountInRow(b, r, 0, kProducerColumns - 1);
    return n;
}

}  // namespace

void Reset() {
    S().everAttacked = {};
}

void Step() {
    GameProgressManager* gpm = GameProgressManager::Instance();
    if (!gpm || gpm->isBattleOver() || gpm->isPaused()) return;
    const BattleState st = gpm->state();
    if (st != BattleState::Countdown && st != BattleState::Waves) return;

    Board b;
    LookAtField(b);

    // The cards the selection put in the bar; a bar built without a selection answers for itself.
    const CardManagement::SelectCardManager* sel = CardManagement::SelectCardManager::Instance();
    const CardManagement::CardBar* bar = CardManagement::CardBar::Instance();
    if (!sel && !bar) return;
    const int slots = sel ? sel->slotCount() : static_cast<int>(bar->slots.size());
    // The shooter first, then producers, then the rest: a threatened row outranks income.
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < slots; ++i) {
            CardManagement::CardTemplate* t = sel ? sel->CardInSlot(i) : bar->CardAt(i);
            if (!t) continue;
            CardManagement::Card* card = t->card();
            if (!card || card->cardState != CardManagement::CardState::Ready) continue;
            const CardManagement::CardData* d = DataOf(*t);
            if (!d) continue;
            const bool shooter = d->id == kShooterId, producer = d->id == kProducerId;
            if ((pass == 0) != shooter || (pass == 1) != producer) continue;
            CellManager* cell = nullptr;
            if (producer) {
                if (CountProducers(b) < kRows * kProducerColumns) cell = ProducerCell(b, *d);
            } else {
                cell = DefenderCell(b, *d);
            }
            if (cell) CardManagement::placement::Place(*d, *cell, true, card);
        }
    }
}

}  // namespace autoplay
