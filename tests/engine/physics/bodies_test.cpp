/*
 * Checks rigid bodies and colliders against a running physics world: motion, teleports,
 * attachment, contact events, broken settings and copies. Objects are built by the fixture's Box
 * and Circle helpers, Step advances the simulation by steps of 0.02 s, and the tests then read the
 * transform, the body and the Probe's log. That log holds entries such as "enter:Unit" in the
 * order they came, so whole sequences can be compared. Setters on a body and plain writes to its
 * fields differ in timing: a written field may wait for the next step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/resources/json.h"
#include "engine/resources/templates.h"
#include "tests/engine/physics/physics_test_util.h"

using namespace engine;
using phystest::PhysicsTest;
using phystest::Probe;

namespace {
using Log = std::vector<std::string>;
}

class BodyTest : public PhysicsTest {};

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct FallCase {
    const char* name;
    float gravityScale;
};

class FallTest : public BodyTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, DynamicBodyFallsUnderGravity) {
    SceneObject* o = Box("Crate", {0, 10}, {1, 1}, false, RigidbodyType2D::Dynamic);
    Body(o)->SetGravityScale(GetParam().gravityScale);
    Step(50);  // one second
    // Semi-implicit Euler: y = -g h^2 n(n+1)/2.
    const float g = 9.81f * GetParam().gravityScale;
    // 0.0004 is the step squared and 1275 is 50 * 51 / 2. At normal gravity the fall is 9.81 *
    // 0.0004 * 1275, about 5.003, so y ends near 4.997.
    EXPECT_NEAR(o->transform().position().y, 10 - g * 0.0004f * 1275, 1e-3f);
    // 50 steps of 0.02 s make one second, so the speed equals g.
    EXPECT_NEAR(Body(o)->velocity().y, -g, 1e-3f);
    EXPECT_FLOAT_EQ(o->transform().position().x, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, FallTest,
                         ::testing::Values(FallCase{"Normal", 1}, FallCase{"None", 0}, FallCase{"Double", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, KinematicBodiesIgnoreGravityAndForces) {
    SceneObject* o = Box("Lift", {0, 0}, {1, 1}, false, RigidbodyType2D::Kinematic);
    auto* rb = Body(o);
    rb->gravityScale = 1;  // has no effect on a kinematic body
    rb->SetVelocity({1, 0});
    // Both ways of adding force are tried, as a force waits for the step while an impulse acts at
    // once.
    rb->AddForce({0, 1000});
    rb->AddForce({0, 1000}, ForceMode2D::Impulse);
    Step(50);
    // One unit per second for 50 * 0.02 s.
    EXPECT_NEAR(o->transform().position().x, 1.f, 1e-4f);
    EXPECT_NEAR(o->transform().position().y, 0.f, 1e-5f);
    EXPECT_EQ(rb->velocity(), (Vec2{1, 0}));
}

TEST_F(BodyTest, ForcesAndImpulsesMoveDynamicBodies) {
    SceneObject* o = Box("Crate", {0, 0}, {1, 1}, false, RigidbodyType2D::Dynamic);
    auto* rb = Body(o);
    rb->SetGravityScale(0);
    rb->SetMass(2);
    rb->AddForce({4, 0}, ForceMode2D::Impulse);  // 2 units/s at once
    // Read before any step: the impulse divided by the mass, 4 / 2, is added straight away.
    EXPECT_NEAR(rb->velocity().x, 2.f, 1e-5f);
    rb->AddForce({100, 0});  // one step of 0.02 s: +1 unit/s
    Step();
    // The force gives 100 / 2 * 0.02 = 1 on top of the 2 from the impulse.
    EXPECT_NEAR(rb->velocity().x, 3.f, 1e-4f);
    Step();
    EXPECT_NEAR(rb->velocity().x, 3.f, 1e-4f) << "a force lasts one step";
}

TEST_F(BodyTest, TeleportingTheTransformMovesTheBodyAtTheNextStep) {
    SceneObject* zone = Box("Zone", {5, 0}, {1, 1}, true);
    SceneObject* o = Box("Unit", {0, 0}, {0.5f, 0.5f}, true, RigidbodyType2D::Dynamic);
    // Without gravity the position and angle checked below come from the teleport alone.
    Body(o)->SetGravityScale(0);
    // A first step at the old place: the unit reaches to x = 0.25 and the zone starts at 4.5, so
    // nothing is logged yet.
    Step();
    o->transform().SetPosition({5, 0, 3});
    o->transform().SetEulerZ(30);
    Step();
    EXPECT_NEAR(Body(o)->position().x, 5.f, 1e-6f);
    EXPECT_NEAR(Body(o)->rotation(), 30.f, 1e-4f);
    EXPECT_FLOAT_EQ(o->transform().position().z, 3) << "depth is the transform's own";
    EXPECT_EQ(ProbeOf(zone)->log, (Log{"enter:Unit"})) << "met at the new place in the same step";
}

TEST_F(BodyTest, SettingThePositionTeleportsAtOnce) {
    SceneObject* o = Box("Unit", {0, 0}, {0.5f, 0.5f}, false, RigidbodyType2D::Kinematic);
    auto* rb = Body(o);
    rb->SetVelocity({1, 0});
    rb->SetPosition({-5, 2});
    rb->SetRotation(90);
    // No step has run: SetPosition and SetRotation update the transform themselves, and queries
    // already find the collider there.
    EXPECT_EQ(o->transform().position(), (Vec3{-5, 2, 0}));
    EXPECT_FLOAT_EQ(o->transform().eulerZ(), 90);
    EXPECT_EQ(Physics2D::OverlapPoint({-5, 2}), Coll(o));
    Step();
    // -5 plus one step at 1 unit/s, which is 0.02.
    EXPECT_NEAR(rb->position().x, -4.98f, 1e-5f) << "the velocity carries on from there";
}

TEST_F(BodyTest, MovePositionArrivesOverOneStepAndKeepsTheVelocity) {
    for (auto type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
        SceneObject* o = Box("Unit", {0, 0}, {0.5f, 0.5f}, false, type);
        auto* rb = Body(o);
        rb->SetVelocity({1, 0});
        // The velocity alone would carry the body only 0.02 in the coming step, so reaching 0.5
        // shows that the move replaces it for that step.
        rb->MovePosition({0.5f, 0.25f});
        EXPECT_EQ(rb->position(), (Vec2{0, 0})) << "nothing moves before the step";
        Step();
        EXPECT_NEAR(rb->position().x, 0.5f, 1e-4f) << static_cast<int>(type);
        EXPECT_NEAR(rb->position().y, 0.25f, 1e-4f) << static_cast<int>(type);
        EXPECT_NEAR(o->transform().position().x, 0.5f, 1e-4f);
        if (type == RigidbodyType2D::Kinematic) {
            EXPECT_EQ(rb->velocity(), (Vec2{1, 0}));
        }
        // Gone before the next type is tried, so that the two bodies never share the origin.
        Destroy(o);
        Step();
    }
}

TEST_F(BodyTest, MovePositionMeetsTriggersOnTheWay) {
    SceneObject* zone = Box("Zone", {0.5f, 0}, {0.4f, 0.4f}, true);
    SceneObject* o = Circle("Unit", {0, 0}, 0.1f, true, RigidbodyType2D::Kinematic);
    // Starts outside: the circle reaches to 0.1 and the zone begins at 0.3.
    Step();
    Body(o)->MovePosition({0.5f, 0});
    Step();
    Step();  // the contact is seen at the step after the move, as with any motion
    // front, because stays may already follow the enter.
    EXPECT_EQ(ProbeOf(zone)->log.front(), "enter:Unit");
    // A jump longer than Box2D moves in one step becomes a teleport.
    Body(o)->MovePosition({50, 0});
    Step();
    EXPECT_NEAR(Body(o)->position().x, 50.f, 1e-4f);
}

TEST_F(BodyTest, ChildColliderRidesOnTheParentsBody) {
    SceneObject* parent = CreateObject("Parent");
    // Inactive while it is put together, so the body and both colliders come into play in one go
    // with SetActive(true).
    parent->SetActive(false);
    parent->transform().SetPosition({0, 10, 0});
    // Collider first on the object: it still finds the body added after it.
    parent->AddComponent<BoxCollider2D>();
    auto* rb = parent->AddComponent<Rigidbody2D>();
    SceneObject* child = CreateObject("Child", &parent->transform());
    child->transform().SetLocalPosition({2, 0, 0});
    auto* cc = child->AddComponent<CircleCollider2D>();
    cc->radius = 0.25f;
    parent->SetActive(true);
    EXPECT_EQ(cc->attachedRigidbody(), rb);
    EXPECT_EQ(parent->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
    // The parent's own box and the child's circle.
    EXPECT_EQ(rb->attachedColliderCount(), 2);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 10}), cc);
    Step(25);
    const float y = parent->transform().position().y;
    // 25 steps drop it by 9.81 * 0.0004 * 325, about 1.28, so y is near 8.72.
    EXPECT_LT(y, 9.f);
    EXPECT_NEAR(child->transform().position().y, y, 1e-5f) << "the child follows its parent";
    EXPECT_EQ(Physics2D::OverlapPoint({2, y}), cc) << "and so does its shape";
    // The circle's top is now near 8.97, so the old centre has to be empty.
    EXPECT_EQ(Physics2D::OverlapPoint({2, 10}), nullptr);
    // Moving the child on its parent moves the shape on the body.
    child->transform().SetLocalPosition({-2, 0, 0});
    // With the parent standing still, the move of the child is the only reason for the shape to be
    // elsewhere.
    rb->SetGravityScale(0);
    rb->SetVelocity({});
    Step();
    const float y2 = parent->transform().position().y;
    EXPECT_EQ(Physics2D::OverlapPoint({-2, y2}), cc);
}

TEST_F(BodyTest, AddingABodyLaterTakesItsCollidersWithoutNewEvents) {
    SceneObject* zone = Box("Zone", {0, 0}, {4, 4}, true, RigidbodyType2D::Kinematic);
    SceneObject* unit = Box("Unit", {0, 0}, {1, 1}, true);  // a static body of its own
    Step(2);
    EXPECT_EQ(Coll(unit)->attachedRigidbody(), nullptr);
    auto* rb = unit->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    EXPECT_EQ(Coll(unit)->attachedRigidbody(), rb);
    rb->SetVelocity({0.5f, 0});
    Step(2);
    EXPECT_GT(unit->transform().position().x, 0.f) << "it moves with its new body";
    // The first two steps gave enter and stay, the two after the change gave two more stays. An
    // exit and a second enter would show that the collider had been dropped and met again.
    EXPECT_EQ(ProbeOf(zone)->log, (Log{"enter:Unit", "stay:Unit", "stay:Unit", "stay:Unit"}));
    // Removing the body puts the collider back on a static body of its own: the body's
    // contacts end with it, and the collider meets the zone afresh.
    ProbeOf(zone)->Clear();
    Destroy(rb);
    Step(2);
    EXPECT_EQ(unit->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(Coll(unit)->attachedRigidbody(), nullptr);
    EXPECT_TRUE(Coll(unit)->isSimulated());
    // Destroy does not act at once: one more stay is reported before the exit, and the collider's
    // new static body then brings a fresh enter.
    EXPECT_EQ(ProbeOf(zone)->log, (Log{"stay:Unit", "exit:Unit", "enter:Unit"}));
}

TEST_F(BodyTest, ReparentingUnderABodyJoinsIt) {
    SceneObject* cart = Box("Cart", {0, 0}, {1, 1}, false, RigidbodyType2D::Kinematic);
    SceneObject* flag = Box("Flag", {3, 0}, {0.5f, 0.5f}, true);
    Step();
    flag->transform().SetParent(&cart->transform());
    Body(cart)->SetVelocity({1, 0});
    Step(10);
    EXPECT_EQ(Coll(flag)->attachedRigidbody(), Body(cart));
    // The flag keeps its world position when it joins, then rides along: 3 + 10 * 0.02 * 1.
    EXPECT_NEAR(flag->transform().position().x, 3.2f, 1e-4f);
    EXPECT_EQ(Physics2D::OverlapPoint({3.2f, 0}), Coll(flag));
}

TEST_F(BodyTest, SimulatedOffTakesTheBodyOutAndReportsExits) {
    SceneObject* zone = Box("Zone", {0, 0}, {2, 2}, true);
    SceneObject* unit = Box("Unit", {0, 0}, {1, 1}, true, RigidbodyType2D::Kinematic);
    Step(2);
    Body(unit)->SetSimulated(false);
    // No step in between: SetSimulated reports the exits before it returns.
    EXPECT_EQ(ProbeOf(zone)->log.back(), "exit:Unit");
    EXPECT_EQ(ProbeOf(unit)->log.back(), "exit:Zone") << "its own object is live and hears it too";
    EXPECT_FALSE(Coll(unit)->isSimulated());
    // The unit lay on the same point, so the zone is now the only one left to find.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), Coll(zone));
    Step(2);
    Body(unit)->simulated = true;  // assigned directly: back at the next step
    Step();
    EXPECT_EQ(ProbeOf(zone)->log.back(), "enter:Unit");
}

TEST_F(BodyTest, CollisionsReportPointNormalAndRelativeVelocity) {
    SceneObject* ground = Box("Ground", {0, 0}, {10, 1}, false);
    SceneObject* crate = Box("Crate", {0, 2}, {1, 1}, false, RigidbodyType2D::Dynamic);
    Step(40);
    // References, so the checks after the later step read the updated log and collision.
    const Probe& g = *ProbeOf(ground);
    const Probe& c = *ProbeOf(crate);
    // Exactly one hit on each side: resting on the ground does not count as hitting it again.
    ASSERT_EQ(g.Count("hit:Crate"), 1);
    ASSERT_EQ(c.Count("hit:Ground"), 1);
    // The ground's top is at 0.5 and the crate's half height is 0.5.
    EXPECT_NEAR(crate->transform().position().y, 1.f, 0.02f) << "resting on the ground";
    EXPECT_EQ(g.lastCollision.collider, Coll(crate));
    EXPECT_EQ(g.lastCollision.otherCollider, Coll(ground));
    EXPECT_EQ(g.lastCollision.rigidbody, Body(crate));
    EXPECT_NEAR(g.lastCollision.point.y, 0.5f, 0.05f);
    EXPECT_NEAR(g.lastCollision.normal.y, 1.f, 1e-4f) << "from the ground towards the crate";
    EXPECT_NEAR(c.lastCollision.normal.y, -1.f, 1e-4f);
    // After a fall of one unit the crate arrives at about 4.4 units/s, well beyond the limit of 2.
    EXPECT_LT(g.lastCollision.relativeVelocity.y, -2.f) << "the crate came down at the ground";
    EXPECT_GT(c.lastCollision.relativeVelocity.y, 2.f);
    EXPECT_GE(g.lastCollision.contactCount, 1);
    // The teleport parts the two, and the following step reports it.
    Body(crate)->SetPosition({0, 5});
    Step();
    EXPECT_EQ(g.log.back(), "unhit:Crate");
    EXPECT_EQ(c.log.back(), "unhit:Ground");
    // The report of a parting carries no contact points.
    EXPECT_EQ(c.lastCollision.contactCount, 0);
}

TEST_F(BodyTest, KinematicSolidsPassThroughStaticAndKinematicSolids) {
    SceneObject* wall = Box("Wall", {2, 0}, {1, 4}, false);
    SceneObject* ram = Box("Ram", {0, 0}, {1, 1}, false, RigidbodyType2D::Kinematic);
    Box("Other", {4, 0}, {1, 1}, false, RigidbodyType2D::Kinematic);
    Body(ram)->SetVelocity({5, 0});
    // 50 steps at 5 units/s cover 5 units, right through the wall (1.5 to 2.5) and the other box
    // (3.5 to 4.5).
    Step(50);
    EXPECT_NEAR(ram->transform().position().x, 5.f, 1e-3f) << "nothing stopped it";
    EXPECT_TRUE(ProbeOf(wall)->log.empty()) << "and solids that do not push report nothing";
    EXPECT_TRUE(ProbeOf(ram)->log.empty());
}

TEST_F(BodyTest, KinematicBodiesPushDynamicOnesAndAreNotPushed) {
    SceneObject* ram = Box("Ram", {0, 0}, {1, 1}, false, RigidbodyType2D::Kinematic);
    SceneObject* crate = Box("Crate", {1.5f, 0}, {1, 1}, false, RigidbodyType2D::Dynamic);
    Body(crate)->SetGravityScale(0);
    Body(ram)->SetVelocity({2, 0});
    Step(25);
    EXPECT_NEAR(ram->transform().position().x, 1.f, 1e-3f);
    // The ram's front ends at 1.5, so the crate's centre has to be near 2; the margin leaves room
    // for the small overlap that Box2D allows.
    EXPECT_GT(crate->transform().position().x, 1.9f);
    EXPECT_GE(ProbeOf(crate)->Count("hit:Ram"), 1);
}

TEST_F(BodyTest, BadSettingsAreTamed) {
    const float nan = std::nanf("");
    // One negative and one NaN side, to see that each is handled by itself.
    SceneObject* o = Box("Unit", {0, 0}, {-2, nan}, false, RigidbodyType2D::Dynamic);
    auto* rb = Body(o);
    // Without gravity any movement would have to come from the bad values below.
    rb->SetGravityScale(0);
    rb->SetVelocity({nan, 1});
    rb->SetPosition({nan, 0});
    rb->MovePosition({0, nan});
    rb->AddForce({nan, 0});
    // Written straight to the fields, past the setters, so these have to be dealt with when the
    // step picks them up.
    rb->mass = -3;
    rb->bodyType = static_cast<RigidbodyType2D>(7);
    Coll(o)->offset = {nan, 0};
    Step(3);
    EXPECT_EQ(rb->position(), (Vec2{0, 0}));
    // A vector with one NaN is refused as a whole: the good y of 1 in SetVelocity is not taken
    // either.
    EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
    Bounds2D b = Coll(o)->bounds();
    // Extents are half sizes: a width of -2 counts as 2 and gives 1.
    EXPECT_FLOAT_EQ(b.extents.x, 1.f) << "a negative size counts by its length";
    EXPECT_GT(b.extents.y, 0.f);
    EXPECT_LT(b.extents.y, 0.01f) << "a broken size becomes a sliver";
    EXPECT_TRUE(Coll(o)->OverlapPoint({0.9f, 0}));
}

TEST_F(BodyTest, TemplatesSetBodyAndColliderFields) {
    Value node;
    std::string err;
    ASSERT_TRUE(ParseJson(R"({
      "name": "Bolt", "layer": 11,
      "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0, "mass": 3, "fixedRotation": true},
        {"type": "CircleCollider2D", "radius": 0.3, "offset": [0.5, 0], "isTrigger": true},
        {"type": "BoxCollider2D", "size": [2, 1], "enabled": false}
      ]})",
                          node, err))
        << err;
    Templates::Define("Bolt", node);
    SceneObject* o = Templates::Instantiate("Bolt", {1, 1, 0});
    ASSERT_NE(o, nullptr);
    auto* rb = Body(o);
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->mass, 3);
    EXPECT_TRUE(rb->fixedRotation);
    auto* circle = o->GetComponent<CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->radius, 0.3f);
    EXPECT_EQ(circle->offset, (Vec2{0.5f, 0}));
    EXPECT_TRUE(circle->isTrigger);
    auto* box = o->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size, (Vec2{2, 1}));
    EXPECT_FALSE(box->isSimulated());
    // The disabled box is not attached, so only the circle counts.
    EXPECT_EQ(rb->attachedColliderCount(), 1);
    Step();
    // The centre is at 1 + 0.5 = 1.5 and the radius is 0.3, so 1.7 lies inside. The mask picks
    // layer 11, which the template sets.
    EXPECT_EQ(Physics2D::OverlapPoint({1.7f, 1}, 1u << 11), circle) << "placed and offset";
    EXPECT_NEAR(o->transform().position().y, 1.f, 1e-6f) << "a kinematic body does not fall";
    Value bad;
    ASSERT_TRUE(ParseJson(R"({"type": "Rigidbody2D", "bodyType": "Floating"})", bad, err));
    const TypeInfo* ti = TypeRegistry::Find("Rigidbody2D");
    ASSERT_NE(ti, nullptr);
    ReadContext ctx;
    RigidbodyType2D t = RigidbodyType2D::Static;
    // An unknown name makes Read return false. Numbers are taken as well as names, but only in
    // range: 5 is refused and 2 reads as Static.
    EXPECT_FALSE(FieldTraits<RigidbodyType2D>::Read(bad["bodyType"], t, ctx));
    EXPECT_FALSE(FieldTraits<RigidbodyType2D>::Read(Value(5), t, ctx));
    EXPECT_TRUE(FieldTraits<RigidbodyType2D>::Read(Value(2), t, ctx));
    EXPECT_EQ(t, RigidbodyType2D::Static);
}

TEST_F(BodyTest, CopiesStartUnlinked) {
    SceneObject* o = Box("Unit", {0, 0}, {1, 1}, true, RigidbodyType2D::Kinematic);
    Body(o)->SetVelocity({1, 0});
    Step();
    SceneObject* copy = Instantiate(*o, {5, 0, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Body(copy)->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_EQ(Body(copy)->velocity(), (Vec2{0, 0})) << "settings copy, motion does not";
    // The copy's collider belongs to the copy's own body and not to the original's.
    EXPECT_EQ(Coll(copy)->attachedRigidbody(), Body(copy));
    Step();  // placed after it was switched on: the body follows at the step
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), Coll(copy));
    EXPECT_EQ(physics().colliderCount(), 2u);
    Destroy(copy);
    Step();
    // The step completes the Destroy; the copy's collider and body then leave the world, and the
    // original's stay.
    EXPECT_EQ(physics().colliderCount(), 1u);
    EXPECT_EQ(physics().bodyCount(), 1u);
}
