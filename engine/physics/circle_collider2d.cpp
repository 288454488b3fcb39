/*
 * Registers the radius field and scales it to a world radius, returned for both axes.
 */
#include "engine/physics/circle_collider2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

LW_REGISTER(CircleCollider2D) {
    t.Base<Collider2D>();
    t.Field("radius", &CircleCollider2D::radius);
}

Vec2 CircleCollider2D::HalfExtents(Vec2 absScale) const {
    constexpr float kMinRadius = 0.0025f;  // Box2D needs some size
    float r = std::fabs(radius) * std::max(absScale.x, absScale.y);
    // The finite check comes first, so NaN and infinity also become the minimum.
    r = std::isfinite(r) ? std::max(r, kMinRadius) : kMinRadius;
    return {r, r};
}

}  // namespace engine
