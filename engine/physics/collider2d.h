#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/physics/bounds2d.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsSystem;
class ContactDispatcher;
class Rigidbody2D;
class Transform;

// A shape that takes part in physics: solid, or a trigger that only reports overlaps.
// It rides on the nearest Rigidbody2D found on its own object or above it; with none, it
// gets a static body of its own. Switching the component (or its object) off takes it out
// of the simulation and the queries at once and reports exits; switching it on reports an
// enter for everything it overlaps at the next physics step.
//
// The settings are plain fields so templates can set them; changes made to them at run time
// take effect at the next physics step.
class Collider2D : public Component {
    LW_COMPONENT(Collider2D)
public:
    Vec2 offset{};  // of the shape's centre, in the object's own space
    bool isTrigger = false;
    float density = 1;  // for bodies that take their mass from their colliders
    float friction = 0.4f;
    float bounciness = 0;

    ~Collider2D() override;

    // The body this collider rides on; nullptr for one with a static body of its own.
    Rigidbody2D* attachedRigidbody() const;
    // True while switched on and its body is simulated: it meets others and queries find it.
    bool isSimulated() const { return rt_.simulated; }
    // The world box around the shape, from the transforms as they stand now.
    Bounds2D bounds() const;
    bool OverlapPoint(Vec2 point) const;
    // As of the last physics step.
    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(uint32_t layerMask = 0xFFFFFFFFu) const;

    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    void OnEnable() final;
    void OnDisable() final;

protected:
    enum class ShapeKind : uint8_t { Box, Circle };
    explicit Collider2D(ShapeKind kind) : kind_(kind) {}
    Collider2D(const Collider2D&) = default;
    // Half size (box) or radius in both (circle) in world units, for the object's scale.
    virtual Vec2 HalfExtents(Vec2 absScale) const = 0;

private:
    friend class PhysicsSystem;
    friend class ContactDispatcher;

    // Link to the simulation; a copy of the component starts unlinked.
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
        PhysicsSystem* system = nullptr;
        b2Fixture* fixture = nullptr;
        b2Body* ownBody = nullptr;          // static body of its own when no Rigidbody2D is found
        Rigidbody2D* host = nullptr;        // the body it rides on otherwise
        const Transform* parent = nullptr;  // its object's parent when attached
        uint32_t index = UINT32_MAX;        // in the system's list
        float shape[5] = {};                // in body space: centre x, y, angle, half extents x, y
        bool trigger = false;
        bool simulated = false;  // has a fixture and its body is enabled
        Vec3 seenPos{};          // pose of the own body's object as last synced
        float seenRot = 0;
    };

    ShapeKind kind_;
    Runtime rt_;
};

}  // namespace engine
