/*
 * Builds the objects that the physics tests collide and records the callbacks they get. Box and
 * Circle both start from Make, which returns an inactive object with its layer, position, optional
 * body and probe, then add their collider and activate it.
 */
#include "tests/engine/physics/physics_test_util.h"

#include <algorithm>

#include "engine/core/time.h"

using namespace engine;

namespace phystest {

LW_REGISTER(Probe) {}

void Probe::Note(const std::string& kind, Collider2D& other) {
    // Both vectors grow before react runs, so log[i] and steps[i] stay paired and a note made from
    // inside the callback lands after this one.
    log.push_back(kind + ":" + other.gameObject().name());
    steps.push_back(Time::fixedStepCount());
    if (react) react(*this, kind, other);
}

int Probe::Count(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

namespace {
SceneObject* Make(const char* name, Vec2 pos, std::optional<RigidbodyType2D> body, int layer) {
    SceneObject* o = CreateObject(name);
    o->SetActive(false);  // configured first, switched on last
    o->SetLayer(layer);
    o->transform().SetPosition({pos.x, pos.y, 0});
    if (body) {
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetBodyType(*body);
        // Bodies that are not dynamic get no gravity, so they stay where the test puts them.
        if (*body != RigidbodyType2D::Dynamic) rb->SetGravityScale(0);
    }
    o->AddComponent<Probe>();
    return o;
}
}  // namespace

SceneObject* PhysicsTest::Box(const char* name, Vec2 pos, Vec2 size, bool trigger,
                              std::optional<RigidbodyType2D> body, int layer) {
    SceneObject* o = Make(name, pos, body, layer);
    auto* c = o->AddComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    // Activated only once size and trigger flag are set, so the collider never goes live with its
    // default shape.
    o->SetActive(true);
    return o;
}

SceneObject* PhysicsTest::Circle(const char* name, Vec2 pos, float radius, bool trigger,
                                 std::optional<RigidbodyType2D> body, int layer) {
    SceneObject* o = Make(name, pos, body, layer);
    auto* c = o->AddComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    o->SetActive(true);
    return o;
}

Probe* PhysicsTest::ProbeOf(SceneObject* o) {
    return o->GetComponent<Probe>();
}

}  // namespace phystest
