#pragma once
#include "engine/physics/collider2d.h"

namespace engine {

// A rectangle of `size` around `offset`, turning with the object.
class BoxCollider2D final : public Collider2D {
    LW_COMPONENT(BoxCollider2D)
public:
    Vec2 size{1, 1};

    BoxCollider2D() : Collider2D(ShapeKind::Box) {}
    BoxCollider2D(const BoxCollider2D&) = default;

protected:
    Vec2 HalfExtents(Vec2 absScale) const override;
};

}  // namespace engine
