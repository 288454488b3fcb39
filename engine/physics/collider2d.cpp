/*
 * Connects a collider component to its Box2D fixture through rt_, which this code only reads.
 * Enabling, disabling and destruction are reported to the physics system. The touch queries walk
 * the contacts Box2D keeps on the body, while bounds uses the transforms alone and so works
 * without a fixture.
 */
#include "engine/physics/collider2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/layer_filter.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

LW_REGISTER(Collider2D) {
    t.Field("offset", &Collider2D::offset);
    t.Field("isTrigger", &Collider2D::isTrigger);
    t.Field("density", &Collider2D::density);
    t.Field("friction", &Collider2D::friction);
    t.Field("bounciness", &Collider2D::bounciness);
}

Collider2D::~Collider2D() {
    if (rt_.fixture && rt_.system) rt_.system->ColliderFreed(*this);
}

void Collider2D::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::current()) s->ColliderEnabled(*this);
}

void Collider2D::OnDisable() {
    if (rt_.fixture && rt_.system) rt_.system->ColliderDisabled(*this);
}

// With a fixture the answer is the recorded host, null for a static body of its own. Without one,
// the parents are searched.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (rt_.fixture) return rt_.host;
    return hasOwner() ? gameObject().GetComponentInParent<Rigidbody2D>() : nullptr;
}

Bounds2D Collider2D::bounds() const {
    if (!hasOwner()) return {};
    const Transform& t = transform();
    const Vec3 s = t.lossyScale();
    const Vec2 e = HalfExtents({std::fabs(s.x), std::fabs(s.y)});
    // A NaN or infinite offset counts as zero, which keeps it from spoiling the box.
    const Vec2 off = std::isfinite(offset.x) && std::isfinite(offset.y) ? offset : Vec2{};
    const Vec3 c = t.TransformPoint({off.x, off.y, 0});
    if (kind_ == ShapeKind::Circle) return {c.xy(), {e.x, e.x}};
    const float r = t.eulerZ() * Mathf::Deg2Rad;
    const float cs = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
    // The upright box around the turned one: half extents 2 and 1 at 90 degrees have cs 0 and sn
    // 1, giving 1 and 2.
    return {c.xy(), {cs * e.x + sn * e.y, sn * e.x + cs * e.y}};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    // The simulated check comes first because it implies a fixture to test.
    return isSimulated() && std::isfinite(point.x) && std::isfinite(point.y) &&
           rt_.fixture->TestPoint({point.x, point.y});
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    if (!isSimulated() || !other.isSimulated()) return false;
    for (const b2ContactEdge* ce = rt_.fixture->GetBody()->GetContactList(); ce; ce = ce->next) {
        const b2Contact* c = ce->contact;
        // Box2D creates a contact once the bounding boxes overlap, so its existence alone does not
        // prove touching.
        if (!c->IsTouching()) continue;
        const b2Fixture* a = c->GetFixtureA();
        const b2Fixture* b = c->GetFixtureB();
        // The list covers all fixtures of the body, and Box2D may put either one first, so both
        // orders are compared.
        if ((a == rt_.fixture && b == other.rt_.fixture) || (b == rt_.fixture && a == other.rt_.fixture))
            return true;
    }
    return false;
}

bool Collider2D::IsTouchingLayers(uint32_t layerMask) const {
    if (!isSimulated()) return false;
    for (const b2ContactEdge* ce = rt_.fixture->GetBody()->GetContactList(); ce; ce = ce->next) {
        const b2Contact* c = ce->contact;
        if (!c->IsTouching()) continue;
        const b2Fixture* a = c->GetFixtureA();
        const b2Fixture* b = c->GetFixtureB();
        if (a != rt_.fixture && b != rt_.fixture) continue;  // another collider of the same body
        if (LayerFilter::InMask(a == rt_.fixture ? *b : *a, layerMask)) return true;
    }
    return false;
}

const std::string& Collider2D::tag() const {
    return gameObject().tag();
}
bool Collider2D::CompareTag(std::string_view t) const {
    return gameObject().CompareTag(t);
}

}  // namespace engine
