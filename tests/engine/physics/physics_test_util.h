/*
 * Gives the physics tests a recording component and a fixture that owns an engine. A test builds
 * shapes with Box or Circle, advances time with Step, then reads the log of each object's Probe;
 * the callbacks all funnel into Note, which writes the log and calls the test's react hook.
 * GoogleTest constructs the fixture anew for each test, so every test gets its own engine.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"

namespace phystest {

// Notes every contact callback as "kind:OtherName", with the fixed step it came in.
class Probe : public engine::Component {
    LW_COMPONENT(Probe)
public:
    // Runs parallel to steps: the entry at index i came in the fixed step steps[i].
    std::vector<std::string> log;
    std::vector<uint64_t> steps;
    engine::Collision2D lastCollision;
    // Runs after each note; lets a test act from inside a callback.
    std::function<void(Probe&, const std::string& kind, engine::Collider2D& other)> react;

    void OnTriggerEnter2D(engine::Collider2D& o) override { Note("enter", o); }
    void OnTriggerStay2D(engine::Collider2D& o) override { Note("stay", o); }
    void OnTriggerExit2D(engine::Collider2D& o) override { Note("exit", o); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        // Stored before Note, so that react, which is handed only the other collider, can read the
        // full collision from the probe.
        lastCollision = c;
        Note("hit", *c.collider);
    }
    void OnCollisionExit2D(const engine::Collision2D& c) override {
        lastCollision = c;
        Note("unhit", *c.collider);
    }
    int Count(const std::string& entry) const;
    // Empties the two vectors together to keep their indexes matched; react and lastCollision stay
    // as they are.
    void Clear() {
        log.clear();
        steps.clear();
    }

private:
    void Note(const std::string& kind, engine::Collider2D& other);
};

class PhysicsTest : public ::testing::Test {
protected:
    // One frame of exactly one fixed step.
    void Step(int n = 1) {
        // A full frame also runs the end of frame, where pending destroys take effect; a test that
        // must look at a destroyed object calls physics().Simulate instead.
        for (int i = 0; i < n; ++i)
            engine_.Frame(0.02f);
    }
    engine::SceneObject* Box(const char* name, engine::Vec2 pos, engine::Vec2 size, bool trigger,
                             std::optional<engine::RigidbodyType2D> body = std::nullopt, int layer = 0);
    engine::SceneObject* Circle(const char* name, engine::Vec2 pos, float radius, bool trigger,
                                std::optional<engine::RigidbodyType2D> body = std::nullopt, int layer = 0);
    static Probe* ProbeOf(engine::SceneObject* o);
    static engine::Rigidbody2D* Body(engine::SceneObject* o) {
        return o->GetComponent<engine::Rigidbody2D>();
    }
    // Asks for the base type, so it finds a box or a circle alike, and gives null once the
    // collider has been removed.
    static engine::Collider2D* Coll(engine::SceneObject* o) { return o->GetComponent<engine::Collider2D>(); }
    engine::PhysicsSystem& physics() { return *engine_.subsystem<engine::PhysicsSystem>(); }

    engine::Engine engine_;
};

}  // namespace phystest
