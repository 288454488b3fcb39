#include "game/battle/map_boundary_bullet.h"

#include "engine/core/scene_object.h"
#include "game/battle/battle_links.h"

void MapBoundary_Bullet::ObjectEntered(engine::SceneObject& obj) {
    // Enemies may pass here, defenders never belong beyond it: one that gets this far (a roller,
    // a summon walking forward) has left the field.
    if (battlelink::HasDefender(obj)) battlelink::DestroyUnitAtBoundary(obj);
    battlelink::DestroyBulletsAtBoundary(obj);
}

void MapBoundary_Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
    ObjectEntered(other.gameObject());
}

LW_REGISTER(MapBoundary_Bullet) {}
