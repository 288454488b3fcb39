/*
 * Passes the component's lifecycle and setting changes to the physics system, and carries motion
 * values between the rt_ cache and the Box2D body. A setter stores the field first and then tells
 * the system, which reads it from the component. Until a body exists, velocities wait in rt_ and
 * positions come from the transform. Motion methods branch on rt_.type, the type last applied to
 * the body, because the bodyType field may have been assigned since. Angles are degrees on this
 * side and radians in Box2D.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/b2_body.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_system.h"

namespace engine {
namespace {
b2Vec2 B(Vec2 v) {
    return {v.x, v.y};
}
Vec2 V(const b2Vec2& v) {
    return {v.x, v.y};
}
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

// A number is tried first, then a name. A number outside 0 to 2 or an unknown name fails and
// leaves `out` as it was.
bool FieldTraits<RigidbodyType2D>::Read(const Value& v, RigidbodyType2D& out, ReadContext&) {
    int i;
    if (v.GetInt(i)) {
        if (i < 0 || i > 2) return false;
        out = static_cast<RigidbodyType2D>(i);
        return true;
    }
    const std::string& s = v.AsString();
    if (s == "Dynamic") {
        out = RigidbodyType2D::Dynamic;
    } else if (s == "Kinematic") {
        out = RigidbodyType2D::Kinematic;
    } else if (s == "Static") {
        out = RigidbodyType2D::Static;
    } else {
        return false;
    }
    return true;
}

LW_REGISTER(Rigidbody2D) {
    t.Field("bodyType", &Rigidbody2D::bodyType);
    t.Field("gravityScale", &Rigidbody2D::gravityScale);
    t.Field("mass", &Rigidbody2D::mass);
    t.Field("useAutoMass", &Rigidbody2D::useAutoMass);
    t.Field("drag", &Rigidbody2D::drag);
    t.Field("angularDrag", &Rigidbody2D::angularDrag);
    t.Field("fixedRotation", &Rigidbody2D::fixedRotation);
    t.Field("simulated", &Rigidbody2D::simulated);
}

// Passes false for reattachColliders, where OnDestroy passes true. Nothing is called when the
// component was never linked or its body is already gone.
Rigidbody2D::~Rigidbody2D() {
    if (rt_.body && rt_.system) rt_.system->BodyRemoved(*this, false);
}

void Rigidbody2D::OnCreate() {
    if (PhysicsSystem* s = PhysicsSystem::current()) s->BodyCreated(*this);
}

void Rigidbody2D::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::current()) s->BodyEnabled(*this);
}

void Rigidbody2D::OnDisable() {
    // Without a linked system there is nobody to tell, so the live flag is cleared here.
    if (rt_.system)
        rt_.system->BodyDisabled(*this);
    else
        rt_.live = false;
}

void Rigidbody2D::OnDestroy() {
    if (rt_.system) rt_.system->BodyRemoved(*this, true);
}

// ---- settings ----

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType = type;
    if (rt_.system) rt_.system->BodySettingsChanged(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale = scale;
    if (rt_.system) rt_.system->BodySettingsChanged(*this);
}

void Rigidbody2D::SetMass(float m) {
    mass = m;
    if (rt_.system) rt_.system->BodySettingsChanged(*this);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    fixedRotation = fixed;
    if (rt_.system) rt_.system->BodySettingsChanged(*this);
}

void Rigidbody2D::SetSimulated(bool on) {
    simulated = on;
    if (rt_.system) rt_.system->BodySettingsChanged(*this);
}

void Rigidbody2D::SetDrag(float linear, float angular) {
    drag = linear;
    angularDrag = angular;
    if (rt_.system) rt_.system->BodySettingsChanged(*this);
}

// ---- motion ----

Vec2 Rigidbody2D::velocity() const {
    if (!rt_.body) return rt_.velocity;
    // Box2D is asked only for dynamic bodies. A kinematic one reports the wanted velocity, since
    // that is what its Box2D velocity is rewritten from before each step.
    switch (rt_.type) {
        case RigidbodyType2D::Static:
            return {};
        case RigidbodyType2D::Kinematic:
            return rt_.velocity;
        default:
            return V(rt_.body->GetLinearVelocity());
    }
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!Finite(v)) return;
    if (rt_.body && rt_.type == RigidbodyType2D::Static) return;
    // Kept even when a body exists, because velocity() reads it back for kinematic bodies.
    rt_.velocity = v;
    if (rt_.body) rt_.body->SetLinearVelocity(B(v));
}

float Rigidbody2D::angularVelocity() const {
    if (!rt_.body) return rt_.angularVelocity;
    switch (rt_.type) {
        case RigidbodyType2D::Static:
            return 0;
        case RigidbodyType2D::Kinematic:
            return rt_.angularVelocity;
        default:
            return rt_.body->GetAngularVelocity() * Mathf::Rad2Deg;
    }
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    if (rt_.body && rt_.type == RigidbodyType2D::Static) return;
    rt_.angularVelocity = degreesPerSecond;
    if (rt_.body) rt_.body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // A force on a missing, disabled or non-dynamic body is dropped, not saved for later.
    if (!rt_.body || rt_.type != RigidbodyType2D::Dynamic || !rt_.body->IsEnabled() || !Finite(force)) return;
    if (mode == ForceMode2D::Impulse) {
        rt_.body->ApplyLinearImpulseToCenter(B(force), true);
    } else {
        rt_.body->ApplyForceToCenter(B(force), true);
        // Only forces are tallied. Box2D holds a force until the step, while an impulse has
        // already changed the velocity.
        rt_.pendingForce += force;
    }
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!rt_.body || rt_.type != RigidbodyType2D::Dynamic || !rt_.body->IsEnabled() || !Finite(force) ||
        !Finite(worldPoint))
        return;
    if (mode == ForceMode2D::Impulse) {
        rt_.body->ApplyLinearImpulse(B(force), B(worldPoint), true);
    } else {
        rt_.body->ApplyForce(B(force), B(worldPoint), true);
        rt_.pendingForce += force;
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!rt_.body || rt_.type != RigidbodyType2D::Dynamic || !rt_.body->IsEnabled() || !std::isfinite(torque))
        return;
    if (mode == ForceMode2D::Impulse)
        rt_.body->ApplyAngularImpulse(torque, true);
    else
        rt_.body->ApplyTorque(torque, true);
}

Vec2 Rigidbody2D::position() const {
    if (rt_.body) return V(rt_.body->GetPosition());
    return transform().position().xy();
}

void Rigidbody2D::SetPosition(Vec2 p) {
    if (!Finite(p)) return;
    Transform& t = transform();
    // The transform's z is kept, so a 2D teleport does not change the object's depth.
    t.SetPosition({p.x, p.y, t.position().z});
    if (!rt_.body) return;
    rt_.body->SetTransform(B(p), rt_.body->GetAngle());
    // A teleport cancels a MovePosition still waiting; otherwise the next step would carry the
    // body off to the old target.
    rt_.movePending = false;
    rt_.system->BodyTeleported(*this);
}

float Rigidbody2D::rotation() const {
    if (rt_.body) return rt_.body->GetAngle() * Mathf::Rad2Deg;
    return transform().eulerZ();
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    transform().SetEulerZ(degrees);
    if (!rt_.body) return;
    rt_.body->SetTransform(rt_.body->GetPosition(), degrees * Mathf::Deg2Rad);
    // Only the waiting rotation is dropped; a waiting MovePosition still takes place.
    rt_.rotatePending = false;
    rt_.system->BodyTeleported(*this);
}

// Only records the target. A second call before the step replaces the first, and the call works
// before a body exists.
void Rigidbody2D::MovePosition(Vec2 p) {
    if (!Finite(p)) return;
    rt_.moveTarget = p;
    rt_.movePending = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    rt_.rotateTarget = degrees;
    rt_.rotatePending = true;
}

}  // namespace engine
