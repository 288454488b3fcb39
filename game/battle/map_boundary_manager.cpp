/*
 * Hands each object that enters its trigger to both the unit and the bullet removal, with no check
 * of tag here.
 */
#include "game/battle/map_boundary_manager.h"

#include "engine/core/scene_object.h"
#include "game/battle/battle_links.h"

void MapBoundaryManager::ObjectEntered(engine::SceneObject& obj) {
    battlelink::DestroyUnitAtBoundary(obj);
    battlelink::DestroyBulletsAtBoundary(obj);
}

void MapBoundaryManager::OnTriggerEnter2D(engine::Collider2D& other) {
    ObjectEntered(other.gameObject());
}

LW_REGISTER(MapBoundaryManager) {}
