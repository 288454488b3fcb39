#pragma once
#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// One hit of a ray cast. Empty (false) when nothing was hit. The pointers are good for the
// moment of the query; keep a Handle to anything you hold on to.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    Vec2 normal{};       // surface normal at the hit, pointing back at the ray
    float distance = 0;  // from the origin along the ray
    float fraction = 0;  // distance / the ray's length

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

}  // namespace engine
