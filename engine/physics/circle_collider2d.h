#pragma once
#include "engine/physics/collider2d.h"

namespace engine {

// A disc of `radius` around `offset`; a non-uniform scale takes its larger axis.
class CircleCollider2D final : public Collider2D {
    LW_COMPONENT(CircleCollider2D)
public:
    float radius = 0.5f;

    CircleCollider2D() : Collider2D(ShapeKind::Circle) {}
    CircleCollider2D(const CircleCollider2D&) = default;

protected:
    Vec2 HalfExtents(Vec2 absScale) const override;
};

}  // namespace engine
