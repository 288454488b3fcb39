/*
 * Turns a world point and a card's data into an object standing in a cell. Callers find a cell
 * with FindCell, then Place checks pause, data, money and occupancy in that order, takes an object
 * from the pool and parents it under the cell. A cell's child count is its occupancy record, so
 * anything parented there counts as an occupant. Payment and cooldown come after every check that
 * can fail, and an object taken for a refused placement goes back through Return.
 */
#include "game/cards/placement.h"

#include <limits>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "game/battle/cell_manager.h"
#include "game/battle/game_manager.h"
#include "game/battle/object_pool.h"
#include "game/cards/attached_object.h"
#include "game/cards/card.h"
#include "game/cards/card_bar.h"
#include "game/cards/select_card_manager.h"
#include "game/characters/character.h"
#include "game/data/character_data.h"
#include "game/data/prop_data.h"
#include "game/economy/money_manager.h"
#include "game/props/prop.h"
#include "game/sound/sound_manager.h"

namespace CardManagement::placement {
namespace {
// Grows by one with each ShowRefusal call and is not reset here.
int g_refusals = 0;

void PlaySound(void (SoundManager::*clip)()) {
    if (SoundManager* s = SoundManager::Instance()) (s->*clip)();
}

// Parent under the cell at local (0, 0), keeping the cell's child count the occupancy.
void PutInCell(engine::SceneObject& obj, CellManager& cell) {
    obj.transform().SetParent(&cell.transform(), false);
    obj.transform().SetLocalPosition({0, 0, 0});
}

// A price of zero or less passes even without a money manager. A price of 50 passes with 50 in
// hand and fails with 49.
bool CanPay(int price) {
    const MoneyManager* m = MoneyManager::Instance();
    return price <= 0 || (m && m->AmountOfMoney() >= price);
}

// Characters leave through their own DestroyCharacter, other objects go straight to the pool. Null
// is ignored.
void Return(engine::SceneObject* obj) {
    if (!obj) return;
    if (auto* c = obj->GetComponent<CharacterManagement::Character>()) {
        obj->SetActive(true);  // so the reset runs on a live object and the pool parks it
        c->DestroyCharacter();
        return;
    }
    ObjectPool::Return(obj);
}
}  // namespace

// Without a main camera the screen point comes back unchanged.
engine::Vec2 ScreenToWorld(engine::Vec2 screen) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return screen;
    const engine::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y};
}

// Either sign is enough: the game manager's pause flag, or a time scale of zero or less.
bool GamePaused() {
    if (const GameManager* gm = GameManager::Instance(); gm && gm->IsPaused()) return true;
    return engine::Time::timeScale() <= 0;
}

void ShowRefusal() {
    ++g_refusals;
    PlaySound(&SoundManager::ButtonClickClip);
    if (SelectCardManager* m = SelectCardManager::Instance())
        m->ShowHint();
    else if (CardBar* bar = CardBar::Instance())
        bar->ShowHint();
}

int RefusalCount() {
    return g_refusals;
}

// The overlap test hits colliders, but the choice goes by cell centres. With radius 2, a cell
// whose collider is touched but whose centre is 2.3 away is rejected, and so is one at exactly 2.
// On equal distances the first hit stays. The list keeps all the hits for ClearHighlights and
// holds raw pointers, so use it before any of those colliders can be destroyed.
CellManager* FindCell(engine::Vec2 point, float radius, unsigned cellMask,
                      std::vector<engine::Collider2D*>& scratch) {
    scratch.clear();
    engine::Physics2D::OverlapCircleAll(point, radius, scratch, cellMask);
    CellManager* best = nullptr;
    float bestDist = std::numeric_limits<float>::infinity();
    for (engine::Collider2D* c : scratch) {
        if (!c) continue;
        auto* cell = c->gameObject().GetComponent<CellManager>();
        if (!cell) continue;
        const engine::Vec3 p = cell->transform().position();
        const float d = engine::Vec2::Distance({p.x, p.y}, point);
        if (d < radius && d < bestDist) {
            bestDist = d;
            best = cell;
        }
    }
    return best;
}

void ClearHighlights(const std::vector<engine::Collider2D*>& cells) {
    for (engine::Collider2D* c : cells)
        if (c)
            if (auto* cell = c->gameObject().GetComponent<CellManager>()) cell->OffCellView_H();
}

// An empty cell takes anything and two or more children refuse everything. With one child, a prop
// needs the opposite kind: an attached prop goes beside a plain occupant, a plain prop beside an
// attached one. A plain character needs an attached child there, while an attached character
// accepts either kind.
bool OccupancyAllows(const CardData& data, const engine::SceneObject& cellObj) {
    const engine::Transform& cell = cellObj.transform();
    const int n = cell.childCount();
    if (n == 0) return true;
    if (n != 1) return false;
    const bool attachedThere = cell.GetChild(0)->gameObject().GetComponent<AttachedObject>() != nullptr;
    if (!data.IsCharacter()) return attachedThere != data.isAttached;  // A and not att, or not A and att
    return (attachedThere && !data.isAttached) || data.isAttached;
}

// Paused and NoData return silently; Unpaid and Refused also show the hint.
Result Place(const CardData& data, CellManager& cell, bool payFromBar, Card* card) {
    if (GamePaused()) return Result::Paused;
    const engine::SceneObject* tmpl = data.template_.Get();
    ObjectPool* pool = ObjectPool::Instance();
    if (!tmpl || !pool) return Result::NoData;
    // Checked again now: two fingers or two cards may both have looked ready a moment ago.
    if (payFromBar && !CanPay(data.price)) {
        ShowRefusal();
        return Result::Unpaid;
    }
    const auto* chData = data.IsCharacter() ? static_cast<const CharacterData*>(&data) : nullptr;

    // A prop's occupancy is checked before the pool is asked, so a refusal has no object to give
    // back.
    if (!chData) {  // a prop
        if (!OccupancyAllows(data, cell.gameObject())) {
            ShowRefusal();
            return Result::Refused;
        }
        engine::SceneObject* obj = pool->GetObject(tmpl);
        if (!obj) return Result::NoData;
        PlaySound(&SoundManager::CardPlaceClip);
        PutInCell(*obj, cell);
        if (auto* prop = obj->GetComponent<PropManagement::Prop>())
            prop->SetIndex(cell.LayerIndex(), data.id);
    } else {
        engine::SceneObject* obj = pool->GetObject(tmpl);
        if (!obj) return Result::NoData;
        // Kept inactive until it stands in its cell, so a refused character never appears on the
        // board.
        obj->SetActive(false);
        auto* ch = obj->GetComponent<CharacterManagement::Character>();
        if (!ch) {
            Return(obj);
            return Result::NoData;
        }
        // An upgrade needs someone to replace, so an empty cell is refused before
        // TryReplaceTargetCharacter is called. OccupancyAllows is not consulted on this path.
        if (chData->canUp) {
            if (cell.transform().childCount() == 0 || !ch->TryReplaceTargetCharacter(&cell.transform())) {
                ShowRefusal();
                Return(obj);
                return Result::Refused;
            }
            PlaySound(&SoundManager::CardPlaceClip);
            PutInCell(*obj, cell);
            obj->SetActive(true);
            ch->SetCardID(data.id);
        } else {
            if (!OccupancyAllows(data, cell.gameObject())) {
                ShowRefusal();
                Return(obj);
                return Result::Refused;
            }
            PlaySound(&SoundManager::CardPlaceClip);
            PutInCell(*obj, cell);
            obj->SetActive(true);
            ch->SetDSIndex(cell.DSIndex());
            // Three units of ray for each step of Cell_X: a value of 4 gives 12.
            ch->SetRayLength(static_cast<float>(cell.Cell_X()) * 3.f);
            ch->SetSortingOrder(cell.LayerIndex());
            ch->SetIndex(chData->skillIndex, chData->skillNum, data.id);
        }
    }
    // Every failure has returned by now, so a refused card costs nothing.
    if (payFromBar) {
        if (MoneyManager* m = MoneyManager::Instance()) m->DecreaseMoney(data.price);
        // Last: the cooldown hides the placing control that is still running this call.
        if (card) card->TransitionToCooling();
    }
    return Result::Placed;
}

}  // namespace CardManagement::placement
