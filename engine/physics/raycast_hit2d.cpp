/*
 * Leads from a ray hit to the body or transform behind its collider, null for a miss.
 */
#include "engine/physics/raycast_hit2d.h"

#include "engine/physics/collider2d.h"

namespace engine {

Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit2D::transform() const {
    return collider ? &collider->transform() : nullptr;
}

}  // namespace engine
