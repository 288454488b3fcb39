/*
 * Plays a battle through pointer input alone, deciding from a snapshot of the field. Look fills
 * that snapshot with pickups, walkers per row and the cells by row and column, and the choosing
 * methods (Count, LeftmostFree, RowCell) read it without refreshing it. The public methods that
 * act on the field call Look first, since a drag or a sweep can change what it recorded. Turn ties
 * it together: sweep the pickups, drag the lit cards to the cells chosen for them, then call the
 * next wave if the rows are held.
 */
#include "tests/game/frontend/pointer_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/board_layout.h"
#include "game/battle/cell_manager.h"
#include "game/cards/card.h"
#include "game/cards/card_template.h"
#include "game/cards/select_card_manager.h"
#include "game/economy/money.h"
#include "game/enemies/enemy.h"
#include "tests/game/frontend/frontend_test_support.h"

using CardManagement::CardTemplate;
using CardManagement::SelectCardManager;

namespace fetest {
namespace {

// The sweep takes what lies within 1 unit of the pointer; a little less leaves room for rounding.
constexpr float kReach = 0.8f;
// A strip of a few pixels kept between the pointer and the interface's edges.
constexpr float kHudMargin = 6;

int RowOfY(float y) {
    const float r = (boardlayout::kTopRowY - y) / boardlayout::kCellSize;
    const int i = static_cast<int>(std::lround(r));
    return (i >= 0 && i < boardlayout::kRows) ? i : -1;
}

float Distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The screen band the interface leaves to the field: below the card bar and the top buttons,
// above the progress bar and the "next wave" button. A press outside it would hit those.
struct FieldBand {
    float bottom = 0, top = 0;
};

// Screen y grows upward, so the top limit is the lower edge of the card bar and the bottom limit
// is the highest upper edge among the other items. Whatever is not found sets no limit: the band
// then stays open from 0 or up to 1e9.
FieldBand Band(const FrontWorld& w) {
    FieldBand b{0, 1e9f};
    if (const SelectCardManager* m = SelectCardManager::Instance())
        if (engine::SceneObject* bar = m->selectedCardView.Get())
            if (auto* rt = bar->GetComponent<engine::RectTransform>())
                b.top = rt->screenRect().y - kHudMargin;
    for (const char* path :
         {"Canvas/EndGame_YC/HandleView/NextWaveButton", "Canvas/EndGame_YC/HandleView/ProgressBar",
          "Canvas/EndGame_YC/HandleView/LevelTitle"})
        if (engine::SceneObject* o = w.Find(path))
            if (auto* rt = o->GetComponent<engine::RectTransform>())
                b.bottom = std::max(b.bottom, rt->screenRect().max().y + kHudMargin);
    return b;
}

}  // namespace

PointerPlayer::PointerPlayer(FrontWorld& w) : w_(w) {
    found_.reserve(256);
    cells_.reserve(kRows * kColumns);
    pickups_.reserve(64);
}

CardTemplate* PointerPlayer::CardIn(int slot) const {
    const SelectCardManager* m = SelectCardManager::Instance();
    return m ? m->CardInSlot(slot) : nullptr;
}

// The bright face must be shown as well as the state being Ready, since that face is what
// DragCardOnto presses.
bool PointerPlayer::IsLit(int slot) const {
    const CardTemplate* t = CardIn(slot);
    const CardManagement::Card* c = t ? t->card() : nullptr;
    const engine::SceneObject* face = c ? c->cardLight.Get() : nullptr;
    return c && c->cardState == CardManagement::CardState::Ready && face && face->activeInHierarchy();
}

// Returns the first slot holding that card, or -1 when there is none or no manager exists.
int PointerPlayer::SlotOf(int cardId) const {
    const SelectCardManager* m = SelectCardManager::Instance();
    if (!m) return -1;
    for (int i = 0; i < m->slotCount(); ++i)
        if (const CardTemplate* t = m->CardInSlot(i); t && t->ID() == cardId) return i;
    return -1;
}

// Rebuilds the whole snapshot from nothing. The cell pointers it stores are not owned, so they
// should be used right after a look and not kept across frames.
void PointerPlayer::Look() {
    board_.fill(nullptr);
    walkers_.fill(0);
    nearest_.fill(1e9f);
    pickups_.clear();
    const engine::Camera* cam = engine::Camera::main();
    // Without a camera the view becomes practically endless, so nothing is dropped for being off
    // the screen.
    const engine::WorldRect view = cam ? cam->visibleRect() : engine::WorldRect{-1e9f, -1e9f, 1e9f, 1e9f};
    // The radius is half the diagonal of the view, so the circle covers its corners, plus 4 units
    // for colliders set off from their objects. A 16 by 9 view gives 9.18 + 4 = 13.18. The extra
    // objects this finds are removed by the position test below.
    engine::Physics2D::OverlapCircleAll(view.center(), Distance(view.center(), {view.xMax, view.yMax}) + 4,
                                        found_, engine::Physics2D::kAllLayers);
    for (engine::Collider2D* c : found_) {
        if (!c || !c->enabled()) continue;
        engine::SceneObject& o = c->gameObject();
        const engine::Vec3 p = o.transform().position();
        if (!view.Contains({p.x, p.y})) continue;  // not on the screen yet
        if (c->CompareTag("Money")) {
            if (const auto* m = o.GetComponent<Money>(); m && m->isCollectable())
                pickups_.push_back({p.x, p.y});
            continue;
        }
        if (const auto* e = o.GetComponent<Enemy>(); e && e->IsOnField()) {
            const int r = RowOfY(p.y);
            if (r < 0) continue;
            ++walkers_[static_cast<size_t>(r)];
            // Keeps the smallest x, as walkers come nearer from the right; a row without walkers
            // stays at 1e9.
            nearest_[static_cast<size_t>(r)] = std::min(nearest_[static_cast<size_t>(r)], p.x);
        }
    }
    // Cells outside the 6 by 9 grid are skipped, and a place without a cell stays null, which the
    // readers of board_ must check.
    CellManager::LiveCells(cells_);
    for (CellManager* cm : cells_)
        if (cm && cm->row >= 0 && cm->row < kRows && cm->Cell_X() >= 0 && cm->Cell_X() < kColumns)
            board_[static_cast<size_t>(cm->row * kColumns + cm->Cell_X())] = cm;
}

// The reference points at the member list, which the next Look clears and SweepPickups reorders.
const std::vector<engine::Vec2>& PointerPlayer::Pickups() {
    Look();
    return pickups_;
}

int PointerPlayer::SweepPickups() {
    Look();
    if (pickups_.empty()) return 0;
    // Left to right, so the hold is one stroke across the field.
    std::sort(pickups_.begin(), pickups_.end(), [](engine::Vec2 a, engine::Vec2 b) { return a.x < b.x; });
    const FieldBand band = Band(w_);
    bool down = false;
    engine::Vec2 at{};
    int passed = 0;
    for (const engine::Vec2 p : pickups_) {
        // Under the bar or a button the pointer stays in the field and reaches up or down.
        engine::Vec2 s = w_.WorldToScreen(p);
        s.y = std::clamp(s.y, band.bottom, band.top);
        // Checked after the clamp: a pickup hidden under the bar still counts if the band's edge
        // is within 0.8 units of it. One lying 1.2 units past the edge is left for later.
        if (Distance(w_.ScreenToWorld(s), p) > kReach) continue;
        // The pointer goes down at the first pickup within reach, so when none is reachable there
        // is no press and nothing to release.
        if (!down) {
            w_.PointerDown(s);
            down = true;
        } else {
            w_.PointerMove(s);
        }
        at = s;
        ++passed;
    }
    if (!down) return 0;
    w_.PointerUp(at);
    ++sweeps_;
    return passed;
}

// Needs a lit face: the assertion records a failure and returns before any pointer input. The
// counter adds up drags made, without checking that the card was accepted.
void PointerPlayer::DragCardOnto(int slot, const CellManager& cell) {
    const CardTemplate* t = CardIn(slot);
    const CardManagement::Card* c = t ? t->card() : nullptr;
    engine::SceneObject* face = c ? c->cardLight.Get() : nullptr;
    ASSERT_NE(face, nullptr) << "slot " << slot << " has no lit face to press";
    const engine::Vec3 p = cell.transform().position();
    w_.Drag(w_.Centre(face), w_.WorldToScreen({p.x, p.y}), 6);
    ++placements_;
}

// Both column limits are inclusive. Places are stored row by row, so row 2, column 3 is entry 2 *
// 9 + 3 = 21.
int PointerPlayer::Count(int row, int firstColumn, int lastColumn) const {
    int n = 0;
    for (int c = firstColumn; c <= lastColumn; ++c)
        if (const CellManager* cm = board_[static_cast<size_t>(row * kColumns + c)];
            cm && cm->GetIsUsedOrNot())
            ++n;
    return n;
}

CellManager* PointerPlayer::LeftmostFree(int row, int firstColumn, int lastColumn) const {
    for (int c = firstColumn; c <= lastColumn; ++c)
        if (CellManager* cm = board_[static_cast<size_t>(row * kColumns + c)]; cm && !cm->GetIsUsedOrNot())
            return cm;
    return nullptr;
}

// A walked row with the fewest defenders for its walkers, the nearest walker breaking ties;
// with nobody walking, the thinnest row until each holds a short line.
CellManager* PointerPlayer::RowCell() const {
    int best = -1;
    float bestNeed = -1e9f;
    for (int r = 0; r < kRows; ++r) {
        const size_t i = static_cast<size_t>(r);
        if (walkers_[i] == 0 || !LeftmostFree(r, 0, kColumns - 1)) continue;
        // The distance term is small enough to decide only between near equal rows. Two walkers
        // against one defender with the nearest at x = 5 gives 1 - 0.005 = 0.995; one walker
        // against none at x = 2 gives 0.998 and wins.
        const float need = static_cast<float>(walkers_[i] - Count(r, 0, kColumns - 1)) - nearest_[i] * 1e-3f;
        if (need > bestNeed) {
            best = r;
            bestNeed = need;
        }
    }
    // A walked row with defenders to spare gets no more. One walker at x = 5 against four
    // defenders gives -3.005, which fails the test and leaves the choice to the quiet rule.
    if (best >= 0 && bestNeed > -kQuietLine) return LeftmostFree(best, 0, kColumns - 1);
    // Starting at kQuietLine means that a row with three or more defenders cannot be picked. Equal
    // rows go to the lower index, and null comes back once no row qualifies.
    int thinnest = -1, fewest = kQuietLine;
    for (int r = 0; r < kRows; ++r)
        if (const int n = Count(r, 0, kColumns - 1); n < fewest && LeftmostFree(r, 0, kColumns - 1)) {
            thinnest = r;
            fewest = n;
        }
    return thinnest < 0 ? nullptr : LeftmostFree(thinnest, 0, kColumns - 1);
}

CellManager* PointerPlayer::TargetFor(int slot) {
    const CardTemplate* t = CardIn(slot);
    if (!t) return nullptr;
    Look();
    // Other cards get no target, because RowCell suits cards that attack along their row.
    return (t->ID() == kShooterId || t->ID() == kLobberId) ? RowCell() : nullptr;
}

bool PointerPlayer::CallNextWave() {
    engine::SceneObject* next = w_.Find("Canvas/EndGame_YC/HandleView/NextWaveButton");
    if (!next || !next->activeInHierarchy()) return false;
    Look();
    // Rows without walkers do not hold the wave back, however few defenders they have.
    for (int r = 0; r < kRows; ++r)
        if (walkers_[static_cast<size_t>(r)] > 0 && Count(r, 0, kColumns - 1) < kQuietLine) return false;
    w_.Click(next);
    ++wavesCalled_;
    return true;
}

void PointerPlayer::Turn() {
    SweepPickups();
    const SelectCardManager* m = SelectCardManager::Instance();
    if (!m) return;
    // The slot, the lit state and the target are worked out again for each card, so the second
    // choice sees what the first drag changed.
    for (const int id : {kShooterId, kLobberId}) {
        const int slot = SlotOf(id);
        if (slot < 0 || !IsLit(slot)) continue;
        if (const CellManager* cell = TargetFor(slot)) DragCardOnto(slot, *cell);
    }
    CallNextWave();
}

}  // namespace fetest
