#pragma once
#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

// What a collision callback is told. Named as players of the well-known engines expect:
// `collider` is the other one, `otherCollider` the receiver's own.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiving collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if it has one
    Rigidbody2D* otherRigidbody = nullptr;
    Vec2 point{};             // where they touched (at enter; an exit repeats the enter's point)
    Vec2 normal{};            // from the receiver towards the other
    Vec2 relativeVelocity{};  // the other's velocity minus the receiver's, at the contact
    int contactCount = 0;     // 0 in an exit

    SceneObject& gameObject() const;
    Transform& transform() const;
};

}  // namespace engine
