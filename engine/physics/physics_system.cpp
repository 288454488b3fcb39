/*
 * Keeps a Box2D world and the scene's Transforms in agreement. Before a step, PrepareStep compares
 * component settings, transforms and collider shapes with the values cached in each component's
 * rt_ and pushes differences into Box2D; after it, FinishStep writes body motion back and
 * refreshes those caches, so that motion is not mistaken for a move made by code. A collider rides
 * on the nearest Rigidbody2D at or above its object, or on a static body of its own. Changes that
 * can end contacts are bracketed by dispatcher_ calls that decide whether the exits are reported,
 * held or dropped. version_ goes up when poses, shapes or fixtures change.
 */
#include "engine/physics/physics_system.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
namespace {

// Heavy enough that a dynamic body cannot push it noticeably; its velocity is rewritten
// before every step anyway.
constexpr float kKinematicMass = 1e6f;
// Shape values that differ by no more than this count as unchanged, so rounding in the recomputed
// trigonometry does not rewrite shapes each step. The comparison is with the last written values,
// so slow drift adds up and is still picked up.
constexpr float kShapeTolerance = 1e-5f;
// Box2D clamps a body's motion to this per step; a longer MovePosition becomes a teleport.
constexpr float kMaxMoveSq = 0.95f * 0.95f * b2_maxTranslationSquared;

// This static object registers the factory before main runs; the system itself is made when the
// factory is called.
SubsystemRegistrar g_physics("physics", 100,
                             [](Engine& e, const EngineConfig&) -> std::unique_ptr<Subsystem> {
                                 return std::make_unique<PhysicsSystem>(e);
                             });

b2Vec2 B(Vec2 v) {
    return {v.x, v.y};
}
Vec2 V(const b2Vec2& v) {
    return {v.x, v.y};
}
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
float FiniteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

LayerFilter::BodyKind KindOf(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return LayerFilter::kKinematic;
        case RigidbodyType2D::Static:
            return LayerFilter::kStatic;
        default:
            return LayerFilter::kDynamic;
    }
}

// Guards against a byte outside the enum: 0 to 2 pass through, 3 and up read as Dynamic.
RigidbodyType2D ValidType(RigidbodyType2D t) {
    return static_cast<uint8_t>(t) <= 2 ? t : RigidbodyType2D::Dynamic;
}

// Counter-clockwise: {1, 0} turned by pi/2 gives {0, 1}. The early return keeps unrotated values
// exact.
Vec2 Rotate(Vec2 v, float radians) {
    if (radians == 0) return v;
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

PhysicsSystem* PhysicsSystem::current_ = nullptr;

// The newest system becomes current_. The destructor clears current_ only if it still points to
// itself, so destroying an older system leaves a newer one in place.
PhysicsSystem::PhysicsSystem(Engine&) {
    if (current_) Log::Warn("a second physics world was made while one is alive");
    current_ = this;
    world_ = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    // The world keeps plain pointers to these two members, so both must stay alive as long as
    // world_ does.
    world_->SetContactListener(&dispatcher_);
    world_->SetContactFilter(&filter_);
    // Only kinematic bodies at rest may doze (a standing defender need not be solved every
    // step); anything that moves, is moved or changes wakes them. Real dynamic bodies never do.
    world_->SetAllowSleeping(true);
    bodies_.reserve(2048);
    colliders_.reserve(4096);
    scratch_.reserve(64);
    walk_.reserve(64);
    Physics2D::queriesStartInColliders = true;  // each engine starts from the defaults
}

PhysicsSystem::~PhysicsSystem() {
    // Components that outlive the world find themselves unlinked.
    for (Collider2D* c : colliders_) {
        // Fixtures and bodies die with the world, so the pointers to them are cleared first. A
        // null fixture or body makes later calls such as Detach or ApplySettings return early.
        auto& rt = c->rt_;
        rt.fixture = nullptr;
        rt.simulated = false;
        rt.ownBody = nullptr;
        rt.host = nullptr;
        rt.system = nullptr;
        rt.index = UINT32_MAX;
    }
    for (Rigidbody2D* rb : bodies_) {
        auto& rt = rb->rt_;
        rt.body = nullptr;
        rt.system = nullptr;
        rt.index = UINT32_MAX;
        rt.colliders.clear();
    }
    colliders_.clear();
    bodies_.clear();
    dispatcher_.Clear();
    world_->SetContactListener(nullptr);
    world_.reset();
    if (current_ == this) current_ = nullptr;
}

// ---- the step ----

void PhysicsSystem::FixedStep(float dt) {
    // Written as !(dt > 0) so that NaN is refused along with zero and negative values; PrepareStep
    // divides by dt. A refused step leaves the step count and the world untouched.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    ++steps_;
    // PrepareStep can switch bodies off and detach colliders, which ends contacts outside the
    // solver. Those go through the deferred path and are queued before BeginStep, so they belong
    // to this step.
    dispatcher_.Defer();
    PrepareStep(dt, true);
    dispatcher_.Undefer();
    dispatcher_.QueueDeferredForStep();
    dispatcher_.BeginStep(steps_);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    ++version_;
    dispatcher_.EndStep();
    FinishStep();
}

// Box2D locks its world during Step, so bodies cannot be created or destroyed from its contact
// callbacks. Dispatching here, after FinishStep, lets handlers see updated transforms and an
// unlocked world.
void PhysicsSystem::AfterFixedStep() {
    dispatcher_.Dispatch();
}

void PhysicsSystem::Simulate(float dt) {
    FixedStep(dt);
    AfterFixedStep();
}

// Passing dt as 0 is harmless because forStep is false: the body loop moves on before it reaches
// any division by dt. Pending MovePosition and rotation targets therefore stay pending for the
// next real step.
void PhysicsSystem::SyncTransforms() {
    dispatcher_.Defer();
    PrepareStep(0, false);
    dispatcher_.Undefer();
    dispatcher_.FlushSwitchOffs();
}

void PhysicsSystem::PrepareStep(float dt, bool forStep) {
    const b2Vec2 g = world_->GetGravity();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D& rb = *bodies_[i];
        auto& rt = rb.rt_;
        if (!rt.live) continue;  // parked: its body is off
        // Settings are compared on each pass, so a field written directly on the component takes
        // effect here without a notification.
        ApplySettings(rb);
        b2Body* b = rt.body;
        // A live body with simulated off is skipped too. Its transform may move meanwhile;
        // ApplySettings syncs the pose when it switches the body on.
        if (!b->IsEnabled()) continue;
        SyncBodyPose(rb);
        if (!forStep || rt.type == RigidbodyType2D::Static) continue;
        const bool kinematic = rt.type == RigidbodyType2D::Kinematic;
        // Kinematic bodies are dynamic ones to Box2D, so a collision may have altered their
        // velocity. Rewriting it restores the drive, and a zero velocity does not wake a dozing
        // body.
        if (kinematic) {
            b->SetLinearVelocity(B(rt.velocity));
            b->SetAngularVelocity(rt.angularVelocity * Mathf::Deg2Rad);
        }
        if (rt.movePending) {
            rt.movePending = false;
            b2Vec2 d = B(rt.moveTarget) - b->GetPosition();
            // With Box2D's stock limit of 2 units per step the threshold is 1.9 units, or 3.61
            // squared. The teleport leaves bodyPos at the old position on purpose: FinishStep then
            // sees the body as moved and updates the transform.
            if (d.LengthSquared() > kMaxMoveSq) {
                b->SetTransform(B(rt.moveTarget), b->GetAngle());
                b->SetAwake(true);
                ++version_;
            } else {
                // The velocity set below serves this one step only. FinishStep puts the saved one
                // back, otherwise the body would coast on after reaching its target.
                rt.restoreVelocity = true;
                rt.restoreVel = kinematic ? rt.velocity : V(b->GetLinearVelocity());
                // Solve the integrator backwards so the body lands on the target.
                b2Vec2 v = (1.f / dt) * d;
                // Box2D adds dt * acceleration and then divides by 1 + dt * drag, so the inverse
                // multiplies first and subtracts second. For a move of 0.1 along x with dt 0.02
                // and drag 1, v.x is 5 * 1.02 = 5.1; gravity of -9.81 adds 0.1962 to v.y to cancel
                // the fall.
                if (!kinematic) {
                    v *= 1.f + dt * rt.drag;
                    b2Vec2 accel = rt.gravityScale * g;
                    if (b->GetMass() > 0) accel += (1.f / b->GetMass()) * B(rt.pendingForce);
                    v -= dt * accel;
                }
                b->SetLinearVelocity(v);
            }
        }
        if (rt.rotatePending) {
            rt.rotatePending = false;
            rt.restoreAngular = true;
            rt.restoreAngVel = kinematic ? rt.angularVelocity * Mathf::Deg2Rad : b->GetAngularVelocity();
            // Angular counterpart of the move: going from 0 to 9 degrees with dt 0.02 needs 0.157
            // / 0.02, about 7.85 radians per second, before the drag correction.
            float w = (rt.rotateTarget * Mathf::Deg2Rad - b->GetAngle()) / dt;
            if (!kinematic) w *= 1.f + dt * rt.angularDrag;
            b->SetAngularVelocity(w);
        }
    }
    scratch_.clear();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D& c = *colliders_[i];
        // Detach fills the freed slot with the last collider, so detaching during this walk would
        // skip one. Only the direct parent is compared, which is enough to notice this object
        // being re-parented itself.
        if (c.transform().parent() != c.rt_.parent || c.isTrigger != c.rt_.trigger) {
            scratch_.push_back(&c);  // re-attached below, outside this walk of the list
            continue;
        }
        RefreshCollider(c);
    }
    // scratch_ is shared with BodyCreated and BodyRemoved, so nothing called from this loop may
    // refill it.
    for (size_t i = 0; i < scratch_.size(); ++i) {
        Collider2D& c = *scratch_[i];
        if (c.isTrigger != c.rt_.trigger) {
            // A trigger turning solid (or back) is a new kind of contact: exits now, enters at the step.
            Detach(c);
            Attach(c);
        } else {
            Rehome(c);
        }
    }
}

// Copies results from Box2D to the transforms. Entries in bodies_ have a body, because EnsureBody
// adds them along with it and BodyRemoved takes them out.
void PhysicsSystem::FinishStep() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D& rb = *bodies_[i];
        auto& rt = rb.rt_;
        b2Body* b = rt.body;
        if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        if (rt.restoreVelocity) {
            rt.restoreVelocity = false;
            b->SetLinearVelocity(B(rt.restoreVel));
        }
        if (rt.restoreAngular) {
            rt.restoreAngular = false;
            b->SetAngularVelocity(rt.restoreAngVel);
        }
        rt.pendingForce = {};
        const b2Vec2& p = b->GetPosition();
        const float a = b->GetAngle();
        // Exact comparison is intended: a body the solver left alone keeps identical floats, and
        // its transform is not written.
        const bool moved = p.x != rt.bodyPos.x || p.y != rt.bodyPos.y;
        const bool turned = a != rt.bodyAngle;
        if (!moved && !turned) continue;
        Transform& t = rb.transform();
        // Physics knows nothing of z, so the transform's own value is kept.
        if (moved) t.SetPosition({p.x, p.y, t.position().z});
        if (turned) t.SetEulerZ(a * Mathf::Rad2Deg);
        rt.bodyPos = V(p);
        rt.bodyAngle = a;
        // Read back from the transform rather than copied from p and a. Converting to local space
        // and back may round, and SyncBodyPose compares exactly, so a copied value could look like
        // a move made by code and teleport the body.
        rt.seenPos = t.position();
        rt.seenRot = t.eulerZ();
    }
}

// ---- bodies ----

b2Body* PhysicsSystem::EnsureBody(Rigidbody2D& rb) {
    // Returns the existing body or makes one, switched off, at the transform's pose. Clearing
    // applied forces the ApplySettings call at the end to push all settings, whatever the cache
    // holds, and to enable the body if the component is live.
    auto& rt = rb.rt_;
    if (rt.body) return rt.body;
    const Transform& t = rb.transform();
    const Vec3 p = t.position();
    const float r = t.eulerZ();
    b2BodyDef bd;
    // Kinematic types also become b2_dynamicBody, since Box2D's own kinematic bodies get no
    // contacts with static or other kinematic ones. ApplySettings and ApplyMass supply the
    // kinematic behaviour through zero gravity, zero damping and a huge mass.
    bd.type = ValidType(rb.bodyType) == RigidbodyType2D::Static ? b2_staticBody : b2_dynamicBody;
    bd.position = {p.x, p.y};
    bd.angle = r * Mathf::Deg2Rad;
    bd.allowSleep = false;
    bd.enabled = false;  // ApplySettings switches it on when the component is live
    bd.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    if (bd.type == b2_dynamicBody && Finite(rt.velocity)) {
        bd.linearVelocity = B(rt.velocity);
        bd.angularVelocity = rt.angularVelocity * Mathf::Deg2Rad;
    }
    rt.body = world_->CreateBody(&bd);
    rt.system = this;
    rt.index = static_cast<uint32_t>(bodies_.size());
    bodies_.push_back(&rb);
    rt.seenPos = p;
    rt.seenRot = r;
    rt.bodyPos = {p.x, p.y};
    rt.bodyAngle = bd.angle;
    rt.applied = false;
    rt.type = ValidType(rb.bodyType);
    ApplySettings(rb);
    return rt.body;
}

bool PhysicsSystem::ApplySettings(Rigidbody2D& rb) {
    // Pushes changed settings into the body and returns whether there were any. It caches the
    // cleaned values, not the raw fields, so a NaN mass, read as 1, compares equal next time
    // instead of looking changed forever. A mass of 0 becomes 0.0001, and negative drag becomes 0.
    auto& rt = rb.rt_;
    b2Body* b = rt.body;
    if (!b) return false;
    const RigidbodyType2D type = ValidType(rb.bodyType);
    const float gs = FiniteOr(rb.gravityScale, 1);
    const float m = std::isfinite(rb.mass) ? Mathf::Clamp(rb.mass, 1e-4f, 1e6f) : 1.f;
    const float drag = std::max(FiniteOr(rb.drag, 0), 0.f);
    const float angularDrag = std::max(FiniteOr(rb.angularDrag, 0), 0.f);
    const bool enabled = rt.live && rb.simulated;
    if (rt.applied && type == rt.type && gs == rt.gravityScale && m == rt.mass && drag == rt.drag &&
        angularDrag == rt.angularDrag && rb.useAutoMass == rt.useAutoMass &&
        rb.fixedRotation == rt.fixedRotation && enabled == rt.enabled)
        return false;

    bool massDirty = !rt.applied || m != rt.mass || rb.useAutoMass != rt.useAutoMass;
    if (!rt.applied || type != rt.type) {
        const RigidbodyType2D old = rt.type;
        if (rt.applied && type == RigidbodyType2D::Kinematic && old == RigidbodyType2D::Dynamic) {
            // The current motion carries on as the kinematic drive.
            rt.velocity = V(b->GetLinearVelocity());
            rt.angularVelocity = b->GetAngularVelocity() * Mathf::Rad2Deg;
        }
        if (type == RigidbodyType2D::Static) {
            rt.velocity = {};  // a static body stands still, and starts from rest if it moves again
            rt.angularVelocity = 0;
        }
        const b2BodyType bt = type == RigidbodyType2D::Static ? b2_staticBody : b2_dynamicBody;
        // Switching between Dynamic and Kinematic does not get here, as both are b2_dynamicBody.
        // Only going to or from Static changes the Box2D type.
        if (b->GetType() != bt) {
            // Box2D drops every contact of a body that changes type; keep ours across it.
            dispatcher_.Suspend();
            b->SetType(bt);
            dispatcher_.Resume();
            WakeContacts(b);
        }
        b->SetSleepingAllowed(type == RigidbodyType2D::Kinematic);  // false also wakes it
        // Must be set before the loop, because Refilter reads the host's type from here.
        rt.type = type;
        for (Collider2D* c : rt.colliders)
            if (!c->rt_.trigger) Refilter(*c);  // only solids care whether their body is dynamic
        massDirty = true;
    }
    // Without gravity or damping, a kinematic body travels exactly velocity * dt unless a contact
    // pushes on it.
    if (type == RigidbodyType2D::Dynamic) {
        b->SetGravityScale(gs);
        b->SetLinearDamping(drag);
        b->SetAngularDamping(angularDrag);
    } else {
        b->SetGravityScale(0);
        b->SetLinearDamping(0);
        b->SetAngularDamping(0);
    }
    // SetFixedRotation makes Box2D recompute mass from the shapes, which loses the mass set by
    // ApplyMass, so that has to run again.
    if (rb.fixedRotation != b->IsFixedRotation()) {
        b->SetFixedRotation(rb.fixedRotation);
        massDirty = true;
    }
    rt.gravityScale = gs;
    rt.mass = m;
    rt.drag = drag;
    rt.angularDrag = angularDrag;
    rt.useAutoMass = rb.useAutoMass;
    rt.fixedRotation = rb.fixedRotation;
    rt.applied = true;
    // Runs after the cache is filled, because ApplyMass reads mass, useAutoMass and type from rt_.
    if (massDirty) ApplyMass(rb);
    if (enabled != b->IsEnabled()) {
        // The pose comes first, so that enabling puts the shapes into the broad phase where the
        // object is now, not where it was when switched off. The simulated flags are also set
        // ahead of SetEnabled, whose end-contact callbacks run inside the call.
        if (enabled) SyncBodyPose(rb);
        for (Collider2D* c : rt.colliders)
            c->rt_.simulated = enabled;
        b->SetEnabled(enabled);  // switching off ends its contacts: their exits are reported
        if (enabled) b->SetAwake(true);
        ++version_;
    }
    rt.enabled = enabled;
    return true;
}

// Recomputes the mass from shape densities, then overrides it for kinematic bodies or a set mass.
// It has to follow anything that makes Box2D recompute mass, such as adding or removing a fixture.
// Static bodies have no mass to set.
void PhysicsSystem::ApplyMass(Rigidbody2D& rb) {
    auto& rt = rb.rt_;
    b2Body* b = rt.body;
    if (!b || b->GetType() == b2_staticBody) return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    float target = md.mass;
    if (rt.type == RigidbodyType2D::Kinematic)
        target = kKinematicMass;
    else if (!rt.useAutoMass)
        target = rt.mass;
    if (target == md.mass) return;
    // Inertia about the origin scales with the mass for the same shapes.
    md.I *= md.mass > 0 ? target / md.mass : 1.f;
    md.mass = target;
    b->SetMassData(&md);
}

void PhysicsSystem::SyncBodyPose(Rigidbody2D& rb) {
    // Compares the transform with what was last seen there, not with the body, so motion from the
    // solver does not count as a change. The jump keeps the body's velocity, and a change in z
    // alone is ignored.
    auto& rt = rb.rt_;
    const Transform& t = rb.transform();
    const Vec3 p = t.position();
    const float r = t.eulerZ();
    if (p.x == rt.seenPos.x && p.y == rt.seenPos.y && r == rt.seenRot) return;
    // Code moved the transform since the last sync: the body jumps there.
    rt.body->SetTransform({p.x, p.y}, r * Mathf::Deg2Rad);
    rt.body->SetAwake(true);
    ++version_;
    rt.seenPos = p;
    rt.seenRot = r;
    rt.bodyPos = {p.x, p.y};
    rt.bodyAngle = rt.body->GetAngle();
}

void PhysicsSystem::BodyCreated(Rigidbody2D& rb) {
    // Colliders already switched on below this object now ride on this body.
    walk_.clear();
    scratch_.clear();
    walk_.push_back(&rb.transform());
    // Breadth-first, by index because walk_ grows during the loop. An object with its own
    // Rigidbody2D is skipped before its children are added, so its whole subtree stays with that
    // body.
    for (size_t i = 0; i < walk_.size(); ++i) {
        Transform* t = walk_[i];
        const SceneObject& o = t->gameObject();
        if (i > 0 && o.GetComponent<Rigidbody2D>()) continue;  // has a body of its own
        for (auto& comp : o.components())
            if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->rt_.fixture && c->rt_.host != &rb)
                scratch_.push_back(c);
        for (Transform* ch : t->children())
            walk_.push_back(ch);
    }
    // If this body has no Box2D counterpart yet, the Attach inside Rehome makes one through
    // EnsureBody.
    for (size_t i = 0; i < scratch_.size(); ++i)
        Rehome(*scratch_[i]);
}

void PhysicsSystem::BodyEnabled(Rigidbody2D& rb) {
    // Set before EnsureBody, whose ApplySettings enables the body only when live. For a body that
    // already exists, the sync catches moves made while it was off.
    rb.rt_.live = true;
    EnsureBody(rb);
    SyncBodyPose(rb);
    ApplySettings(rb);
}

void PhysicsSystem::BodyDisabled(Rigidbody2D& rb) {
    // The body and its fixtures are kept, only disabled, so BodyEnabled can resume with them.
    // Pending moves and forces are dropped and will not fire on return.
    auto& rt = rb.rt_;
    rt.live = false;
    rt.movePending = rt.rotatePending = false;
    rt.pendingForce = {};
    if (!rt.body) return;
    ApplySettings(rb);
    dispatcher_.FlushSwitchOffs();
}

void PhysicsSystem::BodySettingsChanged(Rigidbody2D& rb) {
    if (!rb.rt_.body) return;
    ApplySettings(rb);
    dispatcher_.FlushSwitchOffs();
}

void PhysicsSystem::BodyTeleported(Rigidbody2D& rb) {
    // The caller has already moved both body and transform; this only records the two poses, so
    // the next sync sees no difference and does not move the body again.
    auto& rt = rb.rt_;
    if (!rt.body) return;
    ++version_;
    rt.body->SetAwake(true);
    const Transform& t = rb.transform();
    rt.seenPos = t.position();
    rt.seenRot = t.eulerZ();
    rt.bodyPos = V(rt.body->GetPosition());
    rt.bodyAngle = rt.body->GetAngle();
}

void PhysicsSystem::BodyRemoved(Rigidbody2D& rb, bool reattachColliders) {
    auto& rt = rb.rt_;
    if (!rt.body) return;
    // A copy, because Detach removes entries from rt.colliders while the loop runs. It also
    // remembers which colliders to attach again afterwards.
    scratch_.assign(rt.colliders.begin(), rt.colliders.end());
    // Live, its body was switched off first and its exits reported; anything left goes quietly.
    dispatcher_.Drop();
    for (size_t i = 0; i < scratch_.size(); ++i)
        Detach(*scratch_[i]);
    world_->DestroyBody(rt.body);
    ++version_;
    dispatcher_.Undrop();
    rt.body = nullptr;
    rt.system = nullptr;
    rt.live = false;
    rt.applied = false;
    RemoveFromList(rb);
    if (!reattachColliders) return;
    // Colliders still switched on move to the next body up, or to bodies of their own.
    for (size_t i = 0; i < scratch_.size(); ++i) {
        Collider2D& c = *scratch_[i];
        if (c.isActiveAndEnabled() && !c.gameObject().isDestroying()) Attach(c);
    }
}

// Swaps the last entry into the gap, so removal takes constant time but order is not kept:
// removing a from [a, b, c] leaves [c, b], with c at index 0. The removed index is reset last,
// since the removed body may itself be the last entry.
void PhysicsSystem::RemoveFromList(Rigidbody2D& rb) {
    uint32_t i = rb.rt_.index;
    if (i >= bodies_.size() || bodies_[i] != &rb) return;
    bodies_[i] = bodies_.back();
    bodies_[i]->rt_.index = i;
    bodies_.pop_back();
    rb.rt_.index = UINT32_MAX;
}

Rigidbody2D* PhysicsSystem::FindHost(const SceneObject& obj) {
    // Starts at the object itself, and the nearest body wins even when it is disabled. Its
    // colliders then sit on a switched-off body and take no part in the simulation.
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

void PhysicsSystem::WakeContacts(b2Body* body) {
    // Setting the same pose refreshes the proxies and makes the next step look for new pairs;
    // a dozing body's pairs are only looked at while it is awake.
    body->SetTransform(body->GetPosition(), body->GetAngle());
    body->SetAwake(true);
}

// ---- colliders ----

void PhysicsSystem::ComputeShape(const Collider2D& c, const SceneObject& bodyObject, float out[5]) const {
    // Gives the shape in the body's frame: centre x and y, angle in radians, then half extents; a
    // circle uses only the first extent, as its radius. Scale signs are dropped from the extents
    // but still mirror the offset.
    const Transform& t = c.transform();
    const Vec3 s = t.lossyScale();
    const Vec2 ext = c.HalfExtents({std::fabs(s.x), std::fabs(s.y)});
    Vec2 p = Finite(c.offset) ? c.offset : Vec2{};
    float angle = 0;
    if (&c.gameObject() == &bodyObject) {
        p = {p.x * s.x, p.y * s.y};
    } else {
        // Compose the local transforms up to the body's object, whose frame is the body's.
        const Transform* hostT = &bodyObject.transform();
        const Transform* cur = &t;
        // For a child with scale 2, a 90 degree turn and local position (3, 0), offset (1, 0)
        // becomes (2, 0), then (0, 2), then (3, 2). A host scale of 2 applied after the loop makes
        // it (6, 4).
        for (; cur && cur != hostT; cur = cur->parent()) {
            const Vec3 ls = cur->localScale();
            const float r = cur->localEulerZ() * Mathf::Deg2Rad;
            p = Rotate({p.x * ls.x, p.y * ls.y}, r) + cur->localPosition().xy();
            angle += r;
        }
        if (cur) {
            const Vec3 hs = hostT->lossyScale();
            p = {p.x * hs.x, p.y * hs.y};
        } else {
            // No longer below its body (the tree changed since): place it by world poses.
            const Vec3 w = t.TransformPoint({c.offset.x, c.offset.y, 0});
            // The difference is already in world units, so only the host's rotation is undone and
            // its scale is not applied.
            const Vec3 hp = hostT->position();
            p = Rotate({w.x - hp.x, w.y - hp.y}, -hostT->eulerZ() * Mathf::Deg2Rad);
            angle = (t.eulerZ() - hostT->eulerZ()) * Mathf::Deg2Rad;
        }
    }
    out[0] = p.x;
    out[1] = p.y;
    out[2] = angle;
    out[3] = ext.x;
    out[4] = ext.y;
}

void PhysicsSystem::WriteShape(Collider2D& c, const float key[5]) {
    auto& rt = c.rt_;
    b2Shape* shape = rt.fixture->GetShape();
    // Changed in place, so the contacts it has stay and only re-evaluate.
    if (c.kind_ == Collider2D::ShapeKind::Box) {
        static_cast<b2PolygonShape*>(shape)->SetAsBox(key[3], key[4], {key[0], key[1]}, key[2]);
    } else {
        auto* circle = static_cast<b2CircleShape*>(shape);
        circle->m_p = {key[0], key[1]};
        circle->m_radius = key[3];
    }
    // Remembers what was written as the baseline for RefreshCollider. The new size also changes
    // the density-based mass, hence ApplyMass at the end.
    for (int i = 0; i < 5; ++i)
        rt.shape[i] = key[i];
    ++version_;
    WakeContacts(rt.fixture->GetBody());
    if (rt.host) ApplyMass(*rt.host);
}

void PhysicsSystem::RefreshCollider(Collider2D& c) {
    auto& rt = c.rt_;
    const SceneObject& bodyObject = rt.host ? rt.host->gameObject() : c.gameObject();
    float key[5];
    ComputeShape(c, bodyObject, key);
    for (int i = 0; i < 5; ++i)
        if (std::fabs(key[i] - rt.shape[i]) > kShapeTolerance) {
            WriteShape(c, key);
            break;
        }
    // A collider without a host has its shape relative to its own object, so movement shows up
    // here as a pose change of its static body rather than in the key.
    if (rt.ownBody) {
        const Transform& t = c.transform();
        const Vec3 p = t.position();
        const float r = t.eulerZ();
        if (p.x != rt.seenPos.x || p.y != rt.seenPos.y || r != rt.seenRot) {
            rt.ownBody->SetTransform({p.x, p.y}, r * Mathf::Deg2Rad);
            ++version_;
            rt.seenPos = p;
            rt.seenRot = r;
        }
    }
}

// Does nothing if already attached. The host's body is made on demand, so a collider may be
// switched on before its Rigidbody2D is.
void PhysicsSystem::Attach(Collider2D& c) {
    auto& rt = c.rt_;
    if (rt.fixture) return;
    SceneObject& o = c.gameObject();
    Rigidbody2D* host = FindHost(o);
    b2Body* body;
    if (host) {
        body = EnsureBody(*host);
    } else {
        const Transform& t = o.transform();
        const Vec3 p = t.position();
        const float r = t.eulerZ();
        b2BodyDef bd;
        bd.type = b2_staticBody;
        bd.position = {p.x, p.y};
        bd.angle = r * Mathf::Deg2Rad;
        body = world_->CreateBody(&bd);
        rt.ownBody = body;
        rt.seenPos = p;
        rt.seenRot = r;
    }
    float key[5];
    ComputeShape(c, host ? host->gameObject() : o, key);
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fd;
    if (c.kind_ == Collider2D::ShapeKind::Box) {
        box.SetAsBox(key[3], key[4], {key[0], key[1]}, key[2]);
        fd.shape = &box;
    } else {
        circle.m_p = {key[0], key[1]};
        circle.m_radius = key[3];
        fd.shape = &circle;
    }
    fd.isSensor = c.isTrigger;
    fd.density = std::max(FiniteOr(c.density, 0), 0.f);
    fd.friction = std::max(FiniteOr(c.friction, 0), 0.f);
    fd.restitution = std::max(FiniteOr(c.bounciness, 0), 0.f);
    fd.filter = LayerFilter::Make(o.layer(), host ? KindOf(host->rt_.type) : LayerFilter::kStatic);
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // Box2D clones the shape, so the local box and circle may go out of scope.
    rt.fixture = body->CreateFixture(&fd);
    body->SetAwake(true);
    ++version_;
    // False when the host's body is switched off; ApplySettings updates it when that changes.
    rt.simulated = body->IsEnabled();
    for (int i = 0; i < 5; ++i)
        rt.shape[i] = key[i];
    rt.trigger = c.isTrigger;
    rt.host = host;
    rt.parent = o.transform().parent();
    rt.system = this;
    rt.index = static_cast<uint32_t>(colliders_.size());
    colliders_.push_back(&c);
    if (host) {
        host->rt_.colliders.push_back(&c);
        // The new fixture may have made Box2D recompute the mass, so the override is applied
        // again.
        ApplyMass(*host);
    }
}

void PhysicsSystem::Detach(Collider2D& c) {
    auto& rt = c.rt_;
    if (!rt.fixture) return;
    ++version_;
    // Destroying the own body takes its fixture along. On a shared body only this fixture goes,
    // and the mass override is then restored because DestroyFixture recomputes mass.
    if (rt.ownBody) {
        world_->DestroyBody(rt.ownBody);
        rt.ownBody = nullptr;
    } else if (rt.host) {
        auto& hr = rt.host->rt_;
        hr.body->DestroyFixture(rt.fixture);
        for (size_t i = 0; i < hr.colliders.size(); ++i)
            if (hr.colliders[i] == &c) {
                hr.colliders[i] = hr.colliders.back();
                hr.colliders.pop_back();
                break;
            }
        ApplyMass(*rt.host);
    }
    rt.fixture = nullptr;
    rt.simulated = false;
    rt.host = nullptr;
    rt.parent = nullptr;
    RemoveFromList(c);
}

void PhysicsSystem::RemoveFromList(Collider2D& c) {
    uint32_t i = c.rt_.index;
    if (i >= colliders_.size() || colliders_[i] != &c) return;
    colliders_[i] = colliders_.back();
    colliders_[i]->rt_.index = i;
    colliders_.pop_back();
    c.rt_.index = UINT32_MAX;
}

void PhysicsSystem::Rehome(Collider2D& c) {
    auto& rt = c.rt_;
    Rigidbody2D* host = FindHost(c.gameObject());
    // Equal hosts alone are not enough, since both may be null; ownBody shows that the collider
    // really is attached. Even with the same host, the objects in between may differ, so the shape
    // is recomputed.
    if (host == rt.host && (host || rt.ownBody)) {
        rt.parent = c.transform().parent();
        RefreshCollider(c);
        return;
    }
    // Suspend and Resume carry existing contacts across the swap, so moving to another body does
    // not read as leaving and touching again.
    dispatcher_.Suspend();
    Detach(c);
    Attach(c);
    dispatcher_.Resume();
}

// Rebuilds the filter from the object's layer and the host's type, so it must run after either has
// changed.
void PhysicsSystem::Refilter(Collider2D& c) {
    auto& rt = c.rt_;
    if (!rt.fixture) return;
    rt.fixture->SetFilterData(LayerFilter::Make(c.gameObject().layer(),
                                                rt.host ? KindOf(rt.host->rt_.type) : LayerFilter::kStatic));
    ++version_;
    WakeContacts(rt.fixture->GetBody());
}

void PhysicsSystem::ColliderEnabled(Collider2D& c) {
    Attach(c);
}

void PhysicsSystem::ColliderDisabled(Collider2D& c) {
    // The exits caused by switching off are flushed at once instead of waiting for a step;
    // ColliderFreed drops them.
    if (!c.rt_.fixture) return;
    Detach(c);
    dispatcher_.FlushSwitchOffs();
}

void PhysicsSystem::ColliderFreed(Collider2D& c) {
    if (!c.rt_.fixture) return;
    dispatcher_.Drop();
    Detach(c);
    dispatcher_.Undrop();
}

// ---- layers and settings ----

void PhysicsSystem::OnLayerChanged(SceneObject& obj) {
    for (auto& comp : obj.components())
        if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->rt_.fixture) Refilter(*c);
}

void PhysicsSystem::SetLayerCollides(int a, int b, bool collide) {
    // Setting the same value again returns before the costly pass over all colliders.
    if (filter_.Collides(a, b) == collide) return;
    filter_.SetCollides(a, b, collide);
    for (Collider2D* c : colliders_)
        c->rt_.fixture->Refilter();
    // Looking for new pairs is a world-wide request, so one body is enough to make it.
    if (!colliders_.empty()) WakeContacts(colliders_.front()->rt_.fixture->GetBody());
}

void PhysicsSystem::SetLayerMask(int layer, uint32_t mask) {
    // Layers outside 0 to 31 are ignored, as there is one bit per layer in a 32-bit mask.
    if (layer < 0 || layer >= 32 || filter_.Mask(layer) == mask) return;
    filter_.SetMask(layer, mask);
    for (Collider2D* c : colliders_)
        c->rt_.fixture->Refilter();
    if (!colliders_.empty()) WakeContacts(colliders_.front()->rt_.fixture->GetBody());
}

Vec2 PhysicsSystem::gravity() const {
    return V(world_->GetGravity());
}

void PhysicsSystem::SetGravity(Vec2 g) {
    // A NaN or infinite vector is ignored and the old gravity stays. Dozing bodies need no waking,
    // because only kinematic ones doze and their gravity scale is 0.
    if (Finite(g)) world_->SetGravity(B(g));
}

}  // namespace engine
