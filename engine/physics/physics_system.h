#pragma once
#include <box2d/b2_world.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/physics/contact_dispatcher.h"
#include "engine/physics/layer_filter.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

// The 2D physics of one Engine: a Box2D world, the bodies and colliders of the live scenes,
// the layer matrix, and the contact events. Each fixed step it
//   1. syncs bodies whose transforms code moved (teleports), shapes whose size, offset or
//      scale changed, and settings assigned to fields;
//   2. steps Box2D (8 velocity and 3 position iterations);
//   3. writes the moving bodies back to their transforms;
// and after the step (AfterFixedStep) hands the recorded contact events to the components.
//
// Our Kinematic is a Box2D dynamic body with no gravity, a very large mass and its velocity
// rewritten before every step: Box2D makes contacts only where a dynamic body takes part,
// and the game needs kinematic projectiles and enemies to trigger each other and static cells.
class PhysicsSystem final : public Subsystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The system of the live engine; nullptr when there is none.
    static PhysicsSystem* current() { return current_; }

    void FixedStep(float dt) override;
    void AfterFixedStep() override;
    void OnLayerChanged(SceneObject& obj) override;

    // One step and its dispatch, for callers that drive physics without frames.
    void Simulate(float dt);
    // Brings bodies and shapes up to date with the transforms now, as a step would.
    void SyncTransforms();

    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    const LayerFilter& layers() const { return filter_; }
    void SetLayerCollides(int a, int b, bool collide);
    void SetLayerMask(int layer, uint32_t mask);

    b2World& world() { return *world_; }
    uint64_t stepCount() const { return steps_; }
    // Changes whenever what a query would find may have changed: a step, a sync, a body or
    // shape switched, moved or refiltered. Query caches compare it.
    uint64_t worldVersion() const { return version_; }

    // A whole horizontal line cast once and kept while the world stays as it was, for the
    // many rays that run along the same row (see Physics2D::RaycastRow).
    struct RowHit {
        Collider2D* collider;
        b2Fixture* fixture;
        float x;     // where the line enters it
        float maxX;  // the right edge of its bounding box
        Vec2 normal;
    };
    struct RowScan {
        float y = 0;
        uint32_t mask = 0;
        uint64_t version = UINT64_MAX;
        uint64_t lastUse = 0;
        std::vector<RowHit> hits;  // by x
    };
    static constexpr int kRowScans = 16;
    RowScan* rowScans() { return rowScans_; }
    uint64_t NextRowUse() { return ++rowUses_; }
    size_t bodyCount() const { return bodies_.size(); }
    size_t colliderCount() const { return colliders_.size(); }
    size_t touchingPairCount() const { return dispatcher_.touchingPairs(); }

    // Called by the components.
    void ColliderEnabled(Collider2D& c);
    void ColliderDisabled(Collider2D& c);
    void ColliderFreed(Collider2D& c);
    void BodyCreated(Rigidbody2D& rb);
    void BodyEnabled(Rigidbody2D& rb);
    void BodyDisabled(Rigidbody2D& rb);
    void BodyRemoved(Rigidbody2D& rb, bool reattachColliders);
    void BodySettingsChanged(Rigidbody2D& rb);  // from a setter: applies now
    void BodyTeleported(Rigidbody2D& rb);       // after the body was moved directly

private:
    void PrepareStep(float dt, bool forStep);
    void FinishStep();
    bool ApplySettings(Rigidbody2D& rb);  // true when something changed
    void RefreshCollider(Collider2D& c);  // shape and own body's pose from the transforms
    void ApplyMass(Rigidbody2D& rb);
    b2Body* EnsureBody(Rigidbody2D& rb);
    void SyncBodyPose(Rigidbody2D& rb);
    void Attach(Collider2D& c);
    void Detach(Collider2D& c);
    void Rehome(Collider2D& c);  // onto the body now found for it, keeping its contacts
    void ComputeShape(const Collider2D& c, const SceneObject& bodyObject, float out[5]) const;
    void WriteShape(Collider2D& c, const float key[5]);
    void Refilter(Collider2D& c);
    void RemoveFromList(Collider2D& c);
    void RemoveFromList(Rigidbody2D& rb);
    static Rigidbody2D* FindHost(const SceneObject& obj);
    static void WakeContacts(b2Body* body);

    static PhysicsSystem* current_;
    LayerFilter filter_;
    ContactDispatcher dispatcher_;
    std::unique_ptr<b2World> world_;
    std::vector<Rigidbody2D*> bodies_;    // every Rigidbody2D that has a body; they unlink themselves
    std::vector<Collider2D*> colliders_;  // every collider switched on; they unlink themselves
    std::vector<Collider2D*> scratch_;
    std::vector<Transform*> walk_;
    uint64_t steps_ = 0;
    uint64_t version_ = 0;
    RowScan rowScans_[kRowScans];
    uint64_t rowUses_ = 0;
};

}  // namespace engine
