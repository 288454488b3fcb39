/*
 * Decides each frame, from the number of children in the cell, whether the cap is worn. Alone, it
 * keeps its collider on; with one other occupant it gives that one a MY_DLSH marker, remembers it
 * in protectObject and moves to wornOffset. TakeOff undoes the wearing for Initialize, ResetState
 * and Update.
 */
#include "game/props/prop_mx.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/cell_manager.h"
#include "game/battle/object_pool.h"
#include "game/projectiles/explosion_auto_destroy.h"
#include "game/props/prop_mx_character.h"
#include "game/ui/marker_components.h"

namespace PropManagement {

void Prop_MX::OnCreate() {
    Prop::OnCreate();
    coll.Reset(GetComponent<engine::Collider2D>());
    body_.Reset(GetComponent<Prop_MX_Character>());
    marker_.Reset();
    protectObject.Reset();
    isWorked = false;
    placed_ = false;
}

void Prop_MX::SetIndex(int layerIndex, int id) {
    Prop::SetIndex(layerIndex, id);
    Prop_MX_Character* b = body_.Get();
    if (CellManager* cell = Cell(); cell && b) b->SetDSIndex(cell->DSIndex());
    if (b) b->sortingOrderIndex = layerIndex;
    // Drawn just above the defender that wears it, whichever of the two was placed first.
    if (engine::SpriteRenderer* sr = spriteRenderer.Get()) sr->sortingOrder = layerIndex + 1;
}

void Prop_MX::SetCollider(bool on) {
    if (engine::Collider2D* c = coll.Get()) c->SetEnabled(on);
}

// Leaves isWorked and the collider to the caller. Called again, it finds no marker and just sets
// the position once more.
void Prop_MX::TakeOff() {
    if (MY_DLSH* m = marker_.Get())
        if (m->hasOwner()) m->gameObject().RemoveComponent(m);
    marker_.Reset();
    protectObject.Reset();
    transform().SetLocalPosition({0, 0, 0});
}

void Prop_MX::Initialize() {
    TakeOff();
    SetCollider(true);
    isWorked = false;
    placed_ = true;
}

void Prop_MX::ShowPuff() {
    ObjectPool* pool = ObjectPool::Instance();
    engine::SceneObject* fx = pool ? pool->GetObject(destroyEffect) : nullptr;
    if (!fx) return;
    fx->transform().SetPosition(transform().position());
    if (auto* a = fx->GetComponent<BulletManagement::AutoDestroy>()) a->StartDestroy(kDestroyEffectTime);
}

void Prop_MX::ResetState() {
    StopAllRoutines();
    CancelInvoke();
    // Must come before TakeOff, which moves the cap back to the cell's origin: the puff appears
    // where the cap is now.
    if (placed_ && IsOnField()) ShowPuff();
    placed_ = false;
    SetCollider(true);
    isWorked = false;
    TakeOff();
}

void Prop_MX::DestroyProp() {
    // A second call on a parked cap would reset it and hand it to the pool again.
    if (IsParked()) return;
    ResetState();
    if (Prop_MX_Character* b = body_.Get()) b->ResetCharacter();
    ReturnToPool();
}

void Prop_MX::Update() {
    CellManager* cell = Cell();
    if (!cell) return;
    const engine::Transform& ct = cell->transform();
    const int n = ct.childCount();
    if (n == 1) {  // alone again: something to strike
        if (isWorked) TakeOff();
        SetCollider(true);
        isWorked = false;
        return;
    }
    if (isWorked && marker_) {
        // The wearer left within one frame (replaced by an upgrade): the cap goes to the newcomer.
        const engine::SceneObject* w = protectObject.Get();
        // After such a swap the count is still 2, so only the wearer's parent gives it away. With
        // isWorked cleared, the code below marks the newcomer in this same frame.
        if (!w || w->transform().parent() != &ct) {
            TakeOff();
            isWorked = false;
        }
    }
    // Three or more children change nothing here; the cap is put on only at exactly two.
    if (isWorked || n != 2) return;
    SetCollider(false);
    for (engine::Transform* child : ct.children()) {
        engine::SceneObject& o = child->gameObject();
        if (&o == &gameObject() || HasMark<MY_DLSH>(o)) continue;
        marker_.Reset(o.AddComponent<MY_DLSH>());
        protectObject = engine::LifeHandle(&o);
        transform().SetLocalPosition(wornOffset);
        break;
    }
    // Set even if the other occupant already had a marker and none was given, so the search is not
    // repeated every frame. The flag falls when the cap is alone again.
    isWorked = true;
}

LW_REGISTER(Prop_MX) {
    t.Base<Prop>();
    t.Field("destroyEffect", &Prop_MX::destroyEffect);
    t.Field("wornOffset", &Prop_MX::wornOffset);
}

}  // namespace PropManagement
