#include "game/props/prop_hdfsq.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/cell_manager.h"
#include "game/characters/character.h"
#include "game/props/nld.h"

namespace PropManagement {

void Prop_HDFSQ::OnCreate() {
    Prop::OnCreate();
    body_.Reset(GetComponent<NLD>());
    isWorked = false;
    covering_ = false;
    protectObject.Reset();
}

void Prop_HDFSQ::SetIndex(int layerIndex, int id) {
    Prop::SetIndex(layerIndex, id);
    NLD* b = body_.Get();
    if (b) b->Initialize(layerIndex);
    if (CellManager* cell = Cell(); cell && b) b->SetDSIndex(cell->DSIndex());
    // Drawn just above the defender it covers, whichever of the two was placed first.
    if (engine::SpriteRenderer* sr = spriteRenderer.Get()) sr->sortingOrder = layerIndex + 1;
    if (engine::SceneObject* e = emitter.Get())
        if (auto* sr = e->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = layerIndex + 2;
}

void Prop_HDFSQ::Initialize() {
    Release();
    isWorked = false;
}

void Prop_HDFSQ::Release() {
    // A defender parked meanwhile reads empty here; its own reset already cleared the flag.
    if (CharacterManagement::Character* c = protectObject.Get()) c->isProtectedState = false;
    protectObject.Reset();
    covering_ = false;
}

void Prop_HDFSQ::ResetState() {
    StopAllRoutines();
    CancelInvoke();
    isWorked = false;
    Release();
}

void Prop_HDFSQ::DestroyProp() {
    if (IsParked()) return;
    ResetState();
    if (NLD* b = body_.Get()) b->ResetCharacter();
    ReturnToPool();
}

void Prop_HDFSQ::Update() {
    CellManager* cell = Cell();
    if (!cell) return;
    const engine::Transform& ct = cell->transform();
    const int n = ct.childCount();
    if (n == 1) {  // the defender has gone: a later one is covered in turn
        if (isWorked) Release();
        isWorked = false;
        return;
    }
    if (isWorked && covering_) {
        // Replaced within one frame (an upgrade takes its place): cover the newcomer instead.
        const CharacterManagement::Character* c = protectObject.Get();
        if (!c || c->transform().parent() != &ct) {
            Release();
            isWorked = false;
        }
    }
    if (isWorked || n != 2) return;
    for (engine::Transform* child : ct.children()) {
        if (&child->gameObject() == &gameObject()) continue;
        if (auto* c = child->gameObject().GetComponent<CharacterManagement::Character>()) {
            c->isProtectedState = true;
            protectObject = engine::LifeHandle(c);
            covering_ = true;
            break;
        }
    }
    isWorked = true;
}

LW_REGISTER(Prop_HDFSQ) {
    t.Base<Prop>();
    t.Field("emitter", &Prop_HDFSQ::emitter);
}

}  // namespace PropManagement
