#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsSystem;

// Dynamic bodies obey gravity, forces and contacts. Kinematic bodies move only as their
// velocity says, are never pushed, and still meet static and other kinematic colliders as
// triggers. Static bodies stay where their transform puts them.
enum class RigidbodyType2D : uint8_t { Dynamic = 0, Kinematic = 1, Static = 2 };

// Force: a push spread over the next physics step. Impulse: an instant change of momentum.
enum class ForceMode2D : uint8_t { Force = 0, Impulse = 1 };

// Templates may name the type ("Dynamic", "Kinematic", "Static") or give its number.
template <>
struct FieldTraits<RigidbodyType2D> {
    static constexpr bool kHoldsReferences = false;
    static bool Read(const Value& v, RigidbodyType2D& out, ReadContext& ctx);
};

// Puts its object under physics: each step the body moves and the transform follows.
// Moving the transform by code teleports the body at the next step. Colliders on this
// object and on children without a Rigidbody2D of their own ride on this body.
//
// The settings are plain fields so templates can set them; the setters act at once, fields
// assigned directly take effect at the next physics step.
class Rigidbody2D final : public Component {
    LW_COMPONENT(Rigidbody2D)
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    float mass = 1;            // unless useAutoMass
    bool useAutoMass = false;  // mass from the colliders' density and area
    float drag = 0;            // linear damping
    float angularDrag = 0.05f;
    bool fixedRotation = false;
    bool simulated = true;  // false: the body and its colliders leave the simulation

    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D&) = default;
    ~Rigidbody2D() override;

    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void SetGravityScale(float scale);
    void SetMass(float m);
    void SetFixedRotation(bool fixed);
    void SetSimulated(bool on);
    void SetDrag(float linear, float angular);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    // Dynamic bodies only; kinematic and static bodies ignore forces.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // The body's position and rotation; setting them teleports the body and the transform now.
    Vec2 position() const;
    void SetPosition(Vec2 p);
    float rotation() const;  // degrees
    void SetRotation(float degrees);
    // Moves the body to `p` over the next physics step, meeting what lies on the way
    // (a jump of more than 2 units in one step becomes a teleport).
    void MovePosition(Vec2 p);
    void MoveRotation(float degrees);

    int attachedColliderCount() const { return static_cast<int>(rt_.colliders.size()); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsSystem;

    // Link to the simulation; a copy of the component starts unlinked.
    struct Runtime {
        // Room for a few riding colliders from the start: a pooled body's first switch-on
        // in the middle of a battle then allocates nothing.
        Runtime() { colliders.reserve(4); }
        Runtime(const Runtime&) : Runtime() {}
        Runtime& operator=(const Runtime&) { return *this; }
        PhysicsSystem* system = nullptr;
        b2Body* body = nullptr;
        uint32_t index = UINT32_MAX;         // in the system's list
        std::vector<Collider2D*> colliders;  // riding on this body; they unlink themselves
        Vec2 velocity{};                     // wanted velocity (kinematic drive, or before the body exists)
        float angularVelocity = 0;           // degrees per second
        Vec2 pendingForce{};                 // added since the last step
        Vec2 moveTarget{};
        float rotateTarget = 0;
        bool movePending = false;
        bool rotatePending = false;
        bool restoreVelocity = false;
        bool restoreAngular = false;
        Vec2 restoreVel{};
        float restoreAngVel = 0;
        Vec3 seenPos{};  // the transform as last synced
        float seenRot = 0;
        Vec2 bodyPos{};  // the body as last written to the transform
        float bodyAngle = 0;
        // Settings as applied to the body.
        bool applied = false;
        RigidbodyType2D type = RigidbodyType2D::Dynamic;
        float gravityScale = 1, mass = 1, drag = 0, angularDrag = 0;
        bool useAutoMass = false, fixedRotation = false, enabled = false;
        bool live = false;  // between OnEnable and OnDisable
    };
    Runtime rt_;
};

}  // namespace engine
