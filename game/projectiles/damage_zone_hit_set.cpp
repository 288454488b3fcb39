/*
 * Keeps the units hit as handles in a plain list and finds them by linear scan.
 */
#include "game/projectiles/damage_zone_hit_set.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace BulletManagement {

bool DamageZoneHitSet::Contains(const engine::SceneObject* obj) const {
    for (const auto& h : hit_)
        if (h.Get() == obj) return true;
    return false;
}

bool DamageZoneHitSet::Add(engine::SceneObject* obj) {
    // Null and duplicates both give false, so a unit takes one entry.
    if (!obj || Contains(obj)) return false;
    hit_.emplace_back(obj);
    return true;
}

engine::SceneObject* DamageZoneHitSet::UnitOf(engine::Collider2D& c) {
    // Three colliders on one body resolve to one object.
    if (engine::Rigidbody2D* rb = c.attachedRigidbody()) return &rb->gameObject();
    return &c.gameObject();
}

}  // namespace BulletManagement
