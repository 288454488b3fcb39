#include "game/props/prop_bsj.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/enemy.h"
#include "game/sound/sound_manager.h"
#include "game/ui/marker_components.h"

namespace PropManagement {

void Prop_BSJ::OnCreate() {
    Prop::OnCreate();
    if (engine::SpriteRenderer* sr = spriteRenderer.Get()) openLayer_ = sr->sortingLayer.value;
    drawnOverEnemy_ = false;
    isWorked = false;
    ShowState(0);
}

void Prop_BSJ::DrawOpen(int order) {
    if (!drawnOverEnemy_) return;
    drawnOverEnemy_ = false;
    if (engine::SpriteRenderer* sr = spriteRenderer.Get()) {
        sr->sortingLayer.value = openLayer_;
        sr->sortingOrder = order;
    }
}

void Prop_BSJ::ShowState(size_t index) {
    if (index < states.size()) ShowSprite(states[index]);
}

void Prop_BSJ::Initialize() {
    StopAllRoutines();
    isWorked = false;
    ShowState(0);
    // The placement has just set the order for this cell.
    const engine::SpriteRenderer* sr = spriteRenderer.Get();
    DrawOpen(sr ? sr->sortingOrder : openOrder_);
}

void Prop_BSJ::ResetState() {
    StopAllRoutines();
    CancelInvoke();
    isWorked = false;
    ShowState(0);
    DrawOpen(openOrder_);
}

void Prop_BSJ::Update() {
    if (isWorked) return;
    const engine::Vec3 p = transform().position();
    // One result only: an exempt enemy standing on the plate shields whoever is behind it.
    engine::Collider2D* c =
        engine::Physics2D::OverlapCircle({p.x, p.y}, kReach, static_cast<uint32_t>(targetLayer));
    if (!c || !c->hasOwner()) return;
    engine::SceneObject& o = c->gameObject();
    if (!o.activeInHierarchy() || HasMark<IgnoreBSJ>(o)) return;
    if (Enemy* enemy = o.GetComponent<Enemy>()) Close(*enemy);
}

void Prop_BSJ::Close(Enemy& enemy) {
    isWorked = true;
    ShowState(1);
    // Shut on the enemy's foot, drawn in front of it so that the catch reads at a glance.
    if (engine::SpriteRenderer* sr = spriteRenderer.Get()) {
        if (!drawnOverEnemy_) {
            openOrder_ = sr->sortingOrder;
            drawnOverEnemy_ = true;
        }
        sr->sortingLayer.value = engine::SortingLayers::kEnemy;
        sr->sortingOrder = enemy.sortingOrderIndex + 1;
    }
    enemy.SpecialEffect_Rest(kStunTime);
    LeaveCell();
    // Where the enemy stands: its picture is held at its feet, which may sit below its body.
    const engine::SpriteRenderer* look = enemy.renderer();
    const engine::Vec3 at = look ? look->transform().position() : enemy.transform().position();
    transform().SetPosition({at.x - kBehindEnemy, at.y, at.z});
    if (SoundManager* s = SoundManager::Instance()) s->Prop_BSJClip();
    StartRoutine("Vanish", VanishLater());
}

engine::Routine Prop_BSJ::VanishLater() {
    co_await engine::Wait(kVanishDelay);
    DestroyProp();
}

LW_REGISTER(Prop_BSJ) {
    t.Base<Prop>();
    t.Field("targetLayer", &Prop_BSJ::targetLayer);
    t.Field("states", &Prop_BSJ::states);
    t.Field("isWorked", &Prop_BSJ::isWorked);
}

}  // namespace PropManagement
