/*
 * Removes an object from a board cell by press, drag and release. OnPointerDown remembers the
 * pointer and shows the view, OnDrag moves the view, and both call Search, which moves the
 * highlight to the cell it finds. OnPointerUp searches once more, takes the occupant away through
 * RemoveOccupant unless the game is paused, and clears the highlight. These steps share
 * isButtonDown and nearestCell, which OnDisable resets if the button is hidden in the middle of a
 * drag.
 */
#include "game/cards/delete_button.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/pointer_event_data.h"
#include "game/battle/cell_manager.h"
#include "game/cards/attached_object.h"
#include "game/cards/placement.h"
#include "game/characters/character.h"
#include "game/props/prop.h"
#include "game/sound/sound_manager.h"

namespace CardManagement {
namespace {
// The occupant's prop part is reset before its body goes, so a shield or a cap lets go of the
// defender it covered first.
bool Remove(engine::SceneObject& obj) {
    // The character part is tested first: an object with both parts has its prop reset and is then
    // destroyed as a character, so DestroyProp is not called for it.
    if (auto* ch = obj.GetComponent<CharacterManagement::Character>()) {
        if (auto* prop = obj.GetComponent<PropManagement::Prop>()) prop->ResetProp();
        ch->DestroyCharacter();
        return true;
    }
    if (auto* prop = obj.GetComponent<PropManagement::Prop>()) {
        prop->DestroyProp();
        return true;
    }
    return false;
}
}  // namespace

// Copies the settings only; the press, its pointer and the highlighted cell belong to one button
// and are not carried over.
DeleteButton::DeleteButton(const DeleteButton& o)
    : engine::UIBehaviour(o),
      deleteView(o.deleteView),
      itemLayerMask(o.itemLayerMask),
      searchCellRange(o.searchCellRange) {
    cellInRangeList.reserve(16);
}

uint32_t DeleteButton::pointerEvents() const {
    return engine::kPointerDown | engine::kPointerUp | engine::kDragEvents | engine::kInitializePotentialDrag;
}

void DeleteButton::OnCreate() {
    if (engine::SceneObject* v = deleteView.Get()) v->SetActive(false);
}

// A lone child is removed. Of two, the one beside an AttachedObject goes and the attached one
// stays; if both are attached, the second goes. An empty cell, two children with neither attached,
// or three or more children change nothing and give false.
bool DeleteButton::RemoveOccupant(engine::Transform& cell) {
    const int n = cell.childCount();
    if (n == 1) return Remove(cell.GetChild(0)->gameObject());
    if (n == 2) {
        engine::SceneObject& a = cell.GetChild(0)->gameObject();
        engine::SceneObject& b = cell.GetChild(1)->gameObject();
        if (a.GetComponent<AttachedObject>()) return Remove(b);
        if (b.GetComponent<AttachedObject>()) return Remove(a);
    }
    return false;
}

void DeleteButton::Search(engine::Vec2 world, float radius) {
    if (CellManager* old = nearestCell.Get()) old->OffCellView_H();
    CellManager* cell =
        placement::FindCell(world, radius, static_cast<unsigned>(itemLayerMask), cellInRangeList);
    // Must run before the new highlight is switched on, or it could clear that one too.
    placement::ClearHighlights(cellInRangeList);
    nearestCell.Reset(cell);
    if (cell) cell->OnCellView_H();
}

void DeleteButton::MoveView(engine::Vec2 world) {
    engine::SceneObject* v = deleteView.Get();
    if (!v) return;
    v->transform().SetPosition({world.x, world.y, 0});
    if (auto* rb = v->GetComponent<engine::Rigidbody2D>()) rb->SetPosition(world);
}

void DeleteButton::OnPointerDown(const engine::PointerEventData& e) {
    // While one pointer holds the button, a second press is ignored, so pointerId_ keeps naming
    // the pointer that began the drag.
    if (isButtonDown) return;
    if (SoundManager* s = SoundManager::Instance()) s->ButtonClickClip();
    isButtonDown = true;
    pointerId_ = e.pointerId;
    clickPosition = e.position;
    const engine::Vec3 at = transform().position();
    initialButtonPosition = {at.x, at.y};
    const engine::Vec2 w = placement::ScreenToWorld(e.position);
    if (engine::SceneObject* v = deleteView.Get()) v->SetActive(true);
    MoveView(w);
    Search(w, searchCellRange);
}

void DeleteButton::OnDrag(const engine::PointerEventData& e) {
    if (!isButtonDown || e.pointerId != pointerId_) return;
    const engine::Vec2 w = placement::ScreenToWorld(e.position);
    MoveView(w);
    Search(w, searchCellRange);
}

void DeleteButton::OnPointerUp(const engine::PointerEventData& e) {
    if (!isButtonDown || e.pointerId != pointerId_) return;
    isButtonDown = false;
    // The release uses placement's radius instead of searchCellRange, so this last search, not the
    // cell lit during the drag, decides what is removed.
    Search(placement::ScreenToWorld(e.position), placement::kSearchRadius);
    if (engine::SceneObject* v = deleteView.Get()) v->SetActive(false);
    CellManager* cell = nearestCell.Get();
    // A paused game skips only the removal; the highlight and the reference are still cleared
    // afterwards.
    if (cell && !placement::GamePaused()) RemoveOccupant(cell->transform());
    if (cell) cell->OffCellView_H();
    nearestCell.Reset();
}

void DeleteButton::Update() {
    // Invoked every frame while the button is held, not once per press.
    if (isButtonDown) onButtonPress.Invoke();
}

void DeleteButton::OnDisable() {
    // With the flag cleared, a release that arrives later is ignored, so hiding the button cancels
    // the removal.
    isButtonDown = false;
    if (engine::SceneObject* v = deleteView.Get()) v->SetActive(false);
    if (CellManager* c = nearestCell.Get()) c->OffCellView_H();
    nearestCell.Reset();
}

LW_REGISTER(DeleteButton) {
    t.Field("deleteView", &DeleteButton::deleteView);
    t.Field("itemLayerMask", &DeleteButton::itemLayerMask);
    t.Field("searchCellRange", &DeleteButton::searchCellRange);
}

}  // namespace CardManagement
