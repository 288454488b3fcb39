/*
 * Gives placed props their common life cycle. SetIndex starts a placement and ends in the
 * Initialize hook; DestroyProp runs the ResetState hook and then returns the object to the pool.
 * Derived props fill in the two hooks, and the cell a prop occupies is read from its transform
 * parent.
 */
#include "game/props/prop.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/cell_manager.h"
#include "game/battle/object_pool.h"

namespace PropManagement {

void Prop::OnCreate() {
    spriteRenderer.Reset(GetComponent<engine::SpriteRenderer>());
}

bool Prop::IsParked() const {
    // A component without an owner counts as parked; testing that first keeps gameObject() from
    // being called on it.
    return !hasOwner() || ObjectPool::IsParked(&gameObject());
}

bool Prop::IsOnField() const {
    return hasOwner() && gameObject().activeInHierarchy() && !IsParked() && !gameObject().isDestroying();
}

CellManager* Prop::Cell() const {
    if (!hasOwner()) return nullptr;
    engine::Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<CellManager>() : nullptr;
}

void Prop::LeaveCell() {
    if (transform().parent()) transform().SetParent(nullptr, true);
}

void Prop::ReturnToPool() {
    ObjectPool::Return(&gameObject());
}

void Prop::ShowSprite(const engine::SpriteRef& sprite) {
    engine::SpriteRenderer* sr = spriteRenderer.Get();
    if (!sr) return;
    if (engine::Sprite* s = sprite.Get())
        sr->SetSprite(s);
    else
        sr->SetSprite(sprite.name());  // not painted yet: keep the name, it resolves when drawn
}

void Prop::DestroyProp() {
    if (IsParked()) return;
    // The reset runs while the prop is still out of the pool, so overrides can still reach its
    // cell and its helpers.
    ResetState();
    ReturnToPool();
}

void Prop::ResetProp() {
    ResetState();
}

void Prop::SetIndex(int layerIndex, int id) {
    if (engine::SpriteRenderer* sr = spriteRenderer.Get()) sr->sortingOrder = layerIndex;
    cardID = id;
    // Last on purpose: an override may read the sorting order and card id just set.
    Initialize();
}

LW_REGISTER(Prop) {
    t.Field("cardID", &Prop::cardID);
    t.Method("DestroyProp", &Prop::DestroyProp);
    t.Method("ResetProp", &Prop::ResetProp);
}

}  // namespace PropManagement
