/*
 * Carries one pointer from press to release: the press takes a preview object from the pool, moves
 * follow it and highlight the nearest cell, and the release hands that cell to placement::Place.
 * Between press and release the state is the pointer id, the preview handle, the highlighted cell
 * and the reused collider list. Release and OnDisable both give the preview back and drop the
 * highlight, so neither outlives the drag.
 */
#include "game/cards/drag_card.h"

#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/pointer_event_data.h"
#include "game/battle/cell_manager.h"
#include "game/battle/object_pool.h"
#include "game/cards/card.h"
#include "game/cards/card_data_copy.h"
#include "game/cards/placement.h"
#include "game/data/card_data.h"
#include "game/sound/sound_manager.h"

namespace CardManagement {

// Copies only settings and the shared card data. Drag state starts fresh, so a copy never holds
// the preview or the highlighted cell of its source.
DragCard::DragCard(const DragCard& o)
    : engine::UIBehaviour(o),
      itemLayerMask(o.itemLayerMask),
      cardData(o.cardData),
      searchCellRange(o.searchCellRange) {
    found_.reserve(16);
}

void DragCard::Initialize(const CardData& data) {
    cardData = CopyCardData(data);
}

uint32_t DragCard::pointerEvents() const {
    return engine::kPointerDown | engine::kPointerUp | engine::kDragEvents | engine::kInitializePotentialDrag;
}

// The old cell is switched off first because it may be outside the new search result. The nearest
// cell is lit last, since ClearHighlights also covers it.
void DragCard::Search(engine::Vec2 world, float radius) {
    if (CellManager* old = nearestCell.Get()) old->OffCellView_H();
    CellManager* cell = placement::FindCell(world, radius, static_cast<unsigned>(itemLayerMask), found_);
    placement::ClearHighlights(found_);
    nearestCell.Reset(cell);
    if (cell) cell->OnCellView_H();
}

void DragCard::MovePreview(engine::Vec2 world) {
    engine::SceneObject* p = placePositionView.Get();
    if (!p) return;
    p->transform().SetPosition({world.x, world.y, 0});
    if (auto* rb = p->GetComponent<engine::Rigidbody2D>()) rb->SetPosition(world);
}

// The handle is dropped even without a pool, so a repeated call finds nothing to return.
void DragCard::ReturnPreview() {
    if (engine::SceneObject* p = placePositionView.Get())
        if (ObjectPool* pool = ObjectPool::Instance()) pool->PushObject(p);
    placePositionView.Reset();
}

void DragCard::ClearTarget() {
    if (CellManager* c = nearestCell.Get()) c->OffCellView_H();
    nearestCell.Reset();
}

void DragCard::OnPointerDown(const engine::PointerEventData& e) {
    if (isButtonDown) return;  // a second finger on the same card is not a second drag
    if (SoundManager* s = SoundManager::Instance()) s->CardSelectClip();
    isButtonDown = true;
    pointerId_ = e.pointerId;
    clickPosition = e.position;
    const engine::Vec3 at = transform().position();
    initialButtonPosition = {at.x, at.y};
    ReturnPreview();
    if (cardData && !cardData->priview.empty())
        if (ObjectPool* pool = ObjectPool::Instance())
            if (engine::SceneObject* p = pool->GetObject(cardData->priview))
                placePositionView = engine::LifeHandle(p);
    const engine::Vec2 w = placement::ScreenToWorld(e.position);
    MovePreview(w);
    Search(w, searchCellRange);
}

// Moves of other pointers are ignored, so a second finger cannot pull the preview away.
void DragCard::OnDrag(const engine::PointerEventData& e) {
    if (!isButtonDown || e.pointerId != pointerId_) return;
    const engine::Vec2 w = placement::ScreenToWorld(e.position);
    MovePreview(w);
    Search(w, searchCellRange);
}

void DragCard::OnPointerUp(const engine::PointerEventData& e) {
    if (!isButtonDown || e.pointerId != pointerId_) return;
    isButtonDown = false;
    // Searched at the release itself: a quick flick may bring no drag event at all.
    Search(placement::ScreenToWorld(e.position), placement::kSearchRadius);
    ReturnPreview();
    // The cell is kept in a local because ClearTarget empties the handle.
    CellManager* cell = nearestCell.Get();
    ClearTarget();
    if (!cell || !cardData) return;
    engine::Transform* holder = transform().parent();
    Card* card = holder && holder->parent() ? holder->parent()->gameObject().GetComponent<Card>() : nullptr;
    // Stays last: a successful placement starts the card's cooldown, which can hide this control
    // and run OnDisable.
    placement::Place(*cardData, *cell, true, card);
}

void DragCard::Update() {
    if (isButtonDown) onButtonPress.Invoke();
}

void DragCard::OnDisable() {
    // Hidden mid-drag (the card stopped being ready, the battle ended): drop everything.
    isButtonDown = false;
    ReturnPreview();
    ClearTarget();
}

LW_REGISTER(DragCard) {
    t.Field("itemLayerMask", &DragCard::itemLayerMask);
    t.Field("searchCellRange", &DragCard::searchCellRange);
}

}  // namespace CardManagement
