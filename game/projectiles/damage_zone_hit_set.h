#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/handle.h"

namespace engine {
class SceneObject;
class Collider2D;
}  // namespace engine

namespace BulletManagement {

// What one activation of a zone has already hit: a unit with several colliders, or one that
// leaves and comes back, is still hit once.
class DamageZoneHitSet {
public:
    explicit DamageZoneHitSet(size_t reserve = 32) { hit_.reserve(reserve); }
    // A copy (an instantiated zone) keeps the room, so its first blast allocates nothing.
    DamageZoneHitSet(const DamageZoneHitSet& o) : DamageZoneHitSet(std::max<size_t>(o.hit_.capacity(), 32)) {
        hit_ = o.hit_;
    }
    DamageZoneHitSet& operator=(const DamageZoneHitSet& o) {
        hit_ = o.hit_;
        return *this;
    }
    // True the first time `obj` is offered since the last Clear.
    bool Add(engine::SceneObject* obj);
    bool Contains(const engine::SceneObject* obj) const;
    void Clear() { hit_.clear(); }
    size_t size() const { return hit_.size(); }
    // The unit a collider belongs to: the object of its body, else its own object.
    static engine::SceneObject* UnitOf(engine::Collider2D& c);

private:
    std::vector<engine::Handle<engine::SceneObject>> hit_;
};

}  // namespace BulletManagement
