/*
 * Both accessors forward through `collider`, so it must be set before either is called.
 */
#include "engine/physics/collision2d.h"

#include "engine/physics/collider2d.h"

namespace engine {

SceneObject& Collision2D::gameObject() const {
    return collider->gameObject();
}
Transform& Collision2D::transform() const {
    return collider->transform();
}

}  // namespace engine
