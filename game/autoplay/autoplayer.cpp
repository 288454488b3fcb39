/*
 * Plays a battle one look at a time. Step reads the hand, sweeps and counts attackers, looks at
 * the board, updates what is remembered, then alternates between planning a move and carrying it
 * out. view_ is the planner's picture and is corrected after each placement, so the next plan in
 * the same frame builds on it. Income, attacked rows and peak cover last for the whole battle,
 * until Forget clears them.
 */
#include "game/autoplay/autoplayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/autoplay/play_planner.h"
#include "game/battle/cell_manager.h"
#include "game/battle/game_progress_manager.h"
#include "game/cards/card.h"
#include "game/cards/card_bar.h"
#include "game/cards/card_template.h"
#include "game/cards/click_card.h"
#include "game/cards/drag_card.h"
#include "game/cards/placement.h"
#include "game/cards/select_card_manager.h"
#include "game/data/character_data.h"
#include "game/economy/money_manager.h"

namespace autoplay {
namespace {

// A click card without data falls through to the drag card; the result is null when neither has
// any.
std::shared_ptr<const CardManagement::CardData> DataOf(const CardManagement::CardTemplate& t) {
    const engine::SceneObject& o = t.gameObject();
    if (auto* c = o.GetComponentInChildren<CardManagement::ClickCard>(true); c && c->cardData)
        return c->cardData;
    if (auto* d = o.GetComponentInChildren<CardManagement::DragCard>(true); d && d->cardData)
        return d->cardData;
    return nullptr;
}

int Money() {
    const MoneyManager* m = MoneyManager::Instance();
    return m ? m->AmountOfMoney() : 0;
}

}  // namespace

Autoplayer::Autoplayer() = default;

void Autoplayer::Forget() {
    battle_.Reset();
    slots_ = {};
    view_ = {};
    grid_.fill(nullptr);
    scratch_.Clear();
    everAttacked_ = {};
    peakCover_ = 0;
    // A negative time marks that no look has been taken yet, so Learn starts with a step of zero.
    lastTime_ = -1;
    income_ = 0;
    placements_ = 0;
}

void Autoplayer::ReadHand() {
    // The cards the selection put in the bar; a bar built without a selection answers for itself.
    const CardManagement::SelectCardManager* sel = CardManagement::SelectCardManager::Instance();
    const CardManagement::CardBar* bar = CardManagement::CardBar::Instance();
    const int count = sel ? sel->slotCount() : bar ? static_cast<int>(bar->slots.size()) : 0;
    view_.handSize = 0;
    for (int i = 0; i < count && i < kMaxHand; ++i) {
        CardManagement::CardTemplate* t = sel ? sel->CardInSlot(i) : bar->CardAt(i);
        HandSlot& s = slots_[static_cast<size_t>(i)];
        if (!s.card.Is(t)) {  // another card, or none: what it is for is worked out once
            s.card.Reset(t);
            s.data = t ? DataOf(*t) : nullptr;
            s.role = s.data ? RoleOfCard(*s.data) : CardRole::None;
        }
        // Unusable slots are left out, so the hand is packed and its indices differ from the
        // bar's. With slot 0 empty, the card in slot 1 becomes hand[0] with slot 1.
        if (!t || !s.data || s.role == CardRole::None) continue;
        const CardManagement::Card* card = t->card();
        HandCard& h = view_.hand[static_cast<size_t>(view_.handSize++)];
        h = HandCard{};
        h.slot = i;
        h.role = s.role;
        h.id = s.data->id;
        h.price = s.data->price;
        h.cooldown = static_cast<float>(s.data->place_CD);
        h.ready = card && card->cardState == CardManagement::CardState::Ready;
        // The cast is valid only for character data, hence the check first.
        if (s.data->IsCharacter())
            h.targetID = static_cast<const CardManagement::CharacterData&>(*s.data).targetID;
    }
}

void Autoplayer::Learn(int swept) {
    const double now = engine::Time::time();
    const float dt = lastTime_ < 0 ? 0.f : static_cast<float>(std::max(now - lastTime_, 0.0));
    lastTime_ = now;
    // A decaying average of money per second. After a pause of one kIncomeWindow about 37% of the
    // old value is left, and each amount swept adds its share of the window, so a steady flow
    // settles near its true rate.
    income_ = income_ * std::exp(-dt / kIncomeWindow) + static_cast<float>(swept) / kIncomeWindow;
    view_.income = income_;
    view_.money = Money();
    for (int r = 0; r < kRows; ++r) {
        RowView& row = view_.rows[static_cast<size_t>(r)];
        // Once set it stays set for the battle, even after the row is empty again.
        if (row.enemies > 0) everAttacked_[static_cast<size_t>(r)] = true;
        row.everAttacked = everAttacked_[static_cast<size_t>(r)];
    }
    // Only the highest need so far is kept, so the cover asked for does not fall when a wave thins
    // out. It must follow the loop above, since CoverNeed reads the updated view.
    peakCover_ = std::max(peakCover_, CoverNeed(view_));
    view_.cover = peakCover_;
}

// Returns true only when the card was really placed; Step stops for this frame on false.
bool Autoplayer::Execute(const Move& m) {
    // The move names a bar slot, which indexes slots_, not the packed hand.
    const HandSlot& s = slots_[static_cast<size_t>(m.slot)];
    CardManagement::CardTemplate* t = s.card.Get();
    // Cells are stored row by row, so row 2, column 3 is at 2 * kColumns + 3.
    CellManager* cell = grid_[static_cast<size_t>(m.row * kColumns + m.column)];
    CardManagement::Card* card = t ? t->card() : nullptr;
    if (!card || !cell || !s.data || card->cardState != CardManagement::CardState::Ready) return false;
    // The same rule the cell applies to a click; a refusal would only show the hint.
    if (s.role != CardRole::Upgrade &&
        !CardManagement::placement::OccupancyAllows(*s.data, cell->gameObject()))
        return false;
    return CardManagement::placement::Place(*s.data, *cell, true, card) ==
           CardManagement::placement::Result::Placed;
}

// Writes a finished placement into the view without looking at the board again, so the next Plan
// sees the cell taken, the card spent and the money left.
void Autoplayer::Count(const Move& m) {
    RowView& row = view_.rows[static_cast<size_t>(m.row)];
    CellView& cell = row.cells[static_cast<size_t>(m.column)];
    for (int i = 0; i < view_.handSize; ++i) {
        HandCard& h = view_.hand[static_cast<size_t>(i)];
        if (h.slot != m.slot) continue;
        h.ready = false;
        switch (h.role) {
            case CardRole::Producer:
                ++row.producers;
                break;
            case CardRole::Other:
                ++row.others;
                break;
            case CardRole::Upgrade:
                break;  // it took another's place
            default:
                ++row.shooters;
                break;
        }
        cell.occupantCard = h.id;
    }
    cell.free = false;
    // Read back from the manager rather than subtracting the price, so the view holds the actual
    // balance.
    view_.money = Money();
    ++placements_;
}

void Autoplayer::Step() {
    GameProgressManager* gpm = GameProgressManager::Instance();
    if (!gpm) return;
    // A different manager means a new battle. Forget clears battle_ too, so it has to run before
    // the new one is stored.
    if (!battle_.Is(gpm)) {
        Forget();
        battle_.Reset(gpm);
    }
    // These returns come before anything is read, so no time is recorded during a pause.
    if (gpm->isBattleOver() || gpm->isPaused()) return;
    const BattleState st = gpm->state();
    if (st != BattleState::Countdown && st != BattleState::Waves) return;

    ReadHand();
    const int swept = SweepAndCountAttackers(view_, scratch_);
    LookAtBoard(view_, grid_, scratch_);
    // Comes after the calls that fill the view, because it reads the enemy counts in the rows.
    Learn(swept);
    // Each card at most once a frame: a placement starts its cooldown.
    for (int i = 0; i < view_.handSize; ++i) {
        const Move m = Plan(view_);
        // Without a move, or after a failed one, the round ends: the view has not changed, so
        // planning again would start from the same picture.
        if (!m.valid() || !Execute(m)) break;
        Count(m);
    }
    // Cell pointers are dropped here, so none is carried into a later frame.
    grid_.fill(nullptr);
    scratch_.Clear();
}

}  // namespace autoplay
