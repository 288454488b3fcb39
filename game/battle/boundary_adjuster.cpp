/*
 * Handles objects entering its trigger: one tagged "Enemy" is passed with the target's position to
 * battlelink::AdjustOnce, which decides on kind and repetition. Without a target nothing happens.
 */
#include "game/battle/boundary_adjuster.h"

#include "engine/core/scene_object.h"
#include "game/battle/battle_links.h"

void BoundaryAdjuster::ObjectEntered(engine::SceneObject& obj) {
    const engine::SceneObject* target = targetPos.Get();
    if (!target || !obj.CompareTag("Enemy")) return;
    battlelink::AdjustOnce(obj, target->transform().position());
}

void BoundaryAdjuster::OnTriggerEnter2D(engine::Collider2D& other) {
    ObjectEntered(other.gameObject());
}

LW_REGISTER(BoundaryAdjuster) {
    t.Field("targetPos", &BoundaryAdjuster::targetPos);
}
