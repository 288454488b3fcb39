/*
 * Builds small physics scenes, advances them step by step and compares what the probes on both
 * sides of a pair have logged as enter, stay, exit and hit entries. A test places its objects
 * first, then moves, switches or reshapes them, and reads the logs either at once or after the
 * next step, because the moment of the report is part of what is checked. Read condenses a long
 * log into counts for the crossing test; the short scenes compare whole logs or single counts. The
 * pair table runs one scene with different body types.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/engine/physics/physics_test_util.h"

using namespace engine;
using phystest::PhysicsTest;
using phystest::Probe;

namespace {
using Log = std::vector<std::string>;

// Kinds of the probe's entries in order, with runs of stays counted.
struct Pattern {
    int enters = 0, stays = 0, exits = 0;
    // Stays true when there was no stay at all, so a test has to check the number of stays as
    // well.
    bool staysEveryStep = true;
};
// Walks the log and the step numbers side by side, so both lists need an entry for the same index.
Pattern Read(const Probe& p, const std::string& other) {
    Pattern r;
    uint64_t last = 0;
    for (size_t i = 0; i < p.log.size(); ++i) {
        const std::string& e = p.log[i];
        if (e == "enter:" + other) ++r.enters;
        if (e == "exit:" + other) ++r.exits;
        if (e == "stay:" + other) {
            ++r.stays;
            // A last of 0 means nothing was seen before. After an enter at step 10 the first stay
            // must carry 11 and the next 12; a jump to 13 clears the flag.
            if (last && p.steps[i] != last + 1) r.staysEveryStep = false;
        }
        // This matches a part of the entry, so enters and exits move the mark too. Object names in
        // one scene must therefore not contain each other.
        if (e.find(other) != std::string::npos) last = p.steps[i];
    }
    return r;
}
}  // namespace

class TriggerTest : public PhysicsTest {};

// Zone covers x from -1 to 1 and the bolt's radius is 0.25, so they overlap while its centre is
// between -1.25 and 1.25. That is 2.5 units, or about 25 steps at 0.1 each, which is where the
// bounds of 22 and 26 come from.
TEST_F(TriggerTest, EnterThenStayEachStepThenExitOnBothSides) {
    SceneObject* zone = Box("Zone", {0, 0}, {2, 2}, true);
    SceneObject* bolt = Circle("Bolt", {-3, 0}, 0.25f, true, RigidbodyType2D::Kinematic);
    Body(bolt)->SetVelocity({5, 0});  // 0.1 per step; crosses the zone in about 25 steps
    // Real frames: some carry no fixed step, some one.
    for (int i = 0; i < 120; ++i)
        engine_.Frame(1.f / 60);
    // Past 2 the bolt has long left the zone, so the exit must already be logged.
    ASSERT_GT(bolt->transform().position().x, 2.f);
    for (auto [self, other] : {std::pair{zone, "Bolt"}, std::pair{bolt, "Zone"}}) {
        Pattern p = Read(*ProbeOf(self), other);
        EXPECT_EQ(p.enters, 1) << self->name();
        EXPECT_EQ(p.exits, 1) << self->name();
        EXPECT_TRUE(p.staysEveryStep) << self->name();
        EXPECT_GE(p.stays, 22) << self->name();
        EXPECT_LE(p.stays, 26) << self->name();
        const Probe& pr = *ProbeOf(self);
        // Stops the test here, since front and back on an empty log would be undefined.
        ASSERT_FALSE(pr.log.empty()) << self->name();
        EXPECT_EQ(pr.log.front(), std::string("enter:") + other);
        // With the enter at step 20 and stays from 21 to 44, the exit falls on 45: a distance of
        // 25 for 24 stays.
        EXPECT_EQ(pr.log.back(), std::string("exit:") + other);
        // The stays fill every step between enter and exit.
        EXPECT_EQ(pr.steps.back() - pr.steps.front(), static_cast<uint64_t>(p.stays + 1));
    }
}

TEST_F(TriggerTest, TheStepOfEnterHasNoStay) {
    SceneObject* zone = Box("Zone", {0, 0}, {2, 2}, true);
    Circle("Bolt", {0, 0}, 0.25f, true, RigidbodyType2D::Kinematic);
    Step();
    EXPECT_EQ(ProbeOf(zone)->log, (Log{"enter:Bolt"}));
    Step(2);
    EXPECT_EQ(ProbeOf(zone)->log, (Log{"enter:Bolt", "stay:Bolt", "stay:Bolt"}));
}

// Which pairs of bodies meet as triggers. Box2D alone pairs only dynamic bodies with others;
// our kinematic bodies must meet static cells and each other too.
struct PairCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::optional<RigidbodyType2D> a, b;
    bool meets;
};

// Adds only the parameter interface, because the fixture already brings the gtest base class.
class TriggerPairs : public TriggerTest, public ::testing::WithParamInterface<PairCase> {};

// A covers x from -0.5 to 0.5 and B from 0 to 1, so they overlap in each case and the body types
// alone decide.
TEST_P(TriggerPairs, MeetOrNot) {
    const PairCase& c = GetParam();
    SceneObject* a = Box("A", {0, 0}, {1, 1}, true, c.a);
    Box("B", {0.5f, 0}, {1, 1}, false, c.b);
    // Without gravity a dynamic A keeps its overlap through the three steps.
    if (c.a == RigidbodyType2D::Dynamic) Body(a)->SetGravityScale(0);
    Step(3);
    EXPECT_EQ(ProbeOf(a)->Count("enter:B"), c.meets ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, TriggerPairs,
    ::testing::Values(
        PairCase{"KinematicStatic", RigidbodyType2D::Kinematic, std::nullopt, true},
        PairCase{"KinematicKinematic", RigidbodyType2D::Kinematic, RigidbodyType2D::Kinematic, true},
        PairCase{"DynamicStatic", RigidbodyType2D::Dynamic, std::nullopt, true},
        PairCase{"KinematicStaticBody", RigidbodyType2D::Kinematic, RigidbodyType2D::Static, true},
        PairCase{"StaticStatic", std::nullopt, std::nullopt, false},
        PairCase{"StaticBodyStatic", RigidbodyType2D::Static, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ColliderSwitchedOnReportsEnterForWhatItAlreadyOverlaps) {
    SceneObject* zone = Box("Zone", {0, 0}, {2, 2}, true);
    SceneObject* unit = Box("Unit", {0.5f, 0}, {1, 1}, false, RigidbodyType2D::Kinematic);
    Coll(unit)->SetEnabled(false);
    Step(3);
    EXPECT_TRUE(ProbeOf(zone)->log.empty());
    // The point lies in both boxes, as Unit covers x from 0 to 1, so only the switch keeps Unit
    // out of the answer.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), Coll(zone)) << "switched off: not found";
    Coll(unit)->SetEnabled(true);
    std::vector<Collider2D*> found;
    Physics2D::OverlapPointAll({0.9f, 0}, found);
    EXPECT_EQ(found.size(), 2u) << "switched on: found at once";
    // Queries see the collider at once, but the enter waits for this step.
    Step();
    EXPECT_EQ(ProbeOf(zone)->log, (Log{"enter:Unit"}));
    EXPECT_EQ(ProbeOf(unit)->log, (Log{"enter:Zone"}));
}

TEST_F(TriggerTest, ColliderSwitchedOffReportsExitAtOnceToBothLiveSides) {
    SceneObject* zone = Box("Zone", {0, 0}, {2, 2}, true);
    SceneObject* unit = Box("Unit", {0.5f, 0}, {1, 1}, false, RigidbodyType2D::Kinematic);
    Step(2);
    ProbeOf(zone)->Clear();
    ProbeOf(unit)->Clear();
    Coll(unit)->SetEnabled(false);
    // No step needed: the switch-off itself reports.
    EXPECT_EQ(ProbeOf(zone)->log, (Log{"exit:Unit"}));
    EXPECT_EQ(ProbeOf(unit)->log, (Log{"exit:Zone"})) << "its object is still live";
    std::vector<Collider2D*> found;
    Physics2D::OverlapPointAll({0.9f, 0}, found);
    EXPECT_EQ(found, (std::vector<Collider2D*>{Coll(zone)})) << "out of the queries at once";
    // Later steps must not report the same exit again.
    Step(3);
    EXPECT_EQ(ProbeOf(zone)->log.size(), 1u);
}

TEST_F(TriggerTest, DeactivationReportsExitToTheOtherSideAndReactivationEntersAgain) {
    SceneObject* zone = Box("Zone", {0, 0}, {2, 2}, true);
    SceneObject* unit = Box("Unit", {0.5f, 0}, {1, 1}, true, RigidbodyType2D::Kinematic);
    Step(2);
    ProbeOf(zone)->Clear();
    ProbeOf(unit)->Clear();
    unit->SetActive(false);
    EXPECT_EQ(ProbeOf(zone)->log, (Log{"exit:Unit"}));
    EXPECT_TRUE(ProbeOf(unit)->log.empty()) << "an inactive object hears nothing";
    EXPECT_EQ(Physics2D::OverlapCircle({0.5f, 0}, 0.1f), Coll(zone));
    Step(2);
    EXPECT_EQ(ProbeOf(zone)->log.size(), 1u);
    unit->transform().SetPosition({-0.5f, 0, 0});  // moved while parked
    unit->SetActive(true);
    // The new position still overlaps Zone, so the step must bring a second enter, and the body
    // must have taken over the transform's place.
    Step();
    EXPECT_EQ(ProbeOf(zone)->log, (Log{"exit:Unit", "enter:Unit"}));
    EXPECT_NEAR(Body(unit)->position().x, -0.5f, 1e-5f);
}

TEST_F(TriggerTest, ChangingBodyTypeKeepsTheContactWithoutExitOrEnter) {
    SceneObject* zone = Box("Zone", {0, 0}, {2, 2}, true, RigidbodyType2D::Kinematic);
    SceneObject* unit = Box("Unit", {0.5f, 0}, {1, 1}, true, RigidbodyType2D::Kinematic);
    Step(2);
    auto* rb = Body(unit);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Step();
    rb->bodyType = RigidbodyType2D::Static;  // assigned directly: applied at the step
    Step();
    rb->SetBodyType(RigidbodyType2D::Kinematic);  // static to moving: Box2D rebuilds the contact
    Step();
    rb->SetBodyType(RigidbodyType2D::Static);
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    Step();
    for (auto [self, other] : {std::pair{zone, "Unit"}, std::pair{unit, "Zone"}}) {
        const Probe& p = *ProbeOf(self);
        EXPECT_EQ(p.Count(std::string("enter:") + other), 1) << self->name();
        EXPECT_EQ(p.Count(std::string("exit:") + other), 0) << self->name();
        // The first two steps give an enter and one stay; the four single steps after the type
        // changes add four more.
        EXPECT_EQ(p.Count(std::string("stay:") + other), 5) << self->name();
    }
    // Two static bodies do not meet: that is a real exit, reported once.
    Body(zone)->SetBodyType(RigidbodyType2D::Static);
    rb->SetBodyType(RigidbodyType2D::Static);
    Step(2);
    EXPECT_EQ(ProbeOf(zone)->Count("exit:Unit"), 1);
    EXPECT_EQ(ProbeOf(unit)->Count("exit:Zone"), 1);
}

// Unit covers x from 1.75 to 2.25. Zone reaches 0.5 at first, then 2, then 1 after scaling; the
// scaled offset finally puts it from 0.5 to 2.5.
TEST_F(TriggerTest, ShapeChangesReachTheSimulationAtTheNextStep) {
    SceneObject* zone = Box("Zone", {0, 0}, {1, 1}, true);
    Circle("Unit", {2, 0}, 0.25f, false, RigidbodyType2D::Kinematic);
    Step(2);
    EXPECT_TRUE(ProbeOf(zone)->log.empty());
    zone->GetComponent<BoxCollider2D>()->size = {4, 1};  // reaches x = 2 now
    Step();
    EXPECT_EQ(ProbeOf(zone)->log, (Log{"enter:Unit"}));
    zone->transform().SetLocalScale({0.5f, 1, 1});  // back to 2 wide
    Step();
    EXPECT_EQ(ProbeOf(zone)->log, (Log{"enter:Unit", "exit:Unit"}));
    zone->GetComponent<BoxCollider2D>()->offset = {3, 0};  // scaled: the centre moves to 1.5
    Step();
    EXPECT_EQ(ProbeOf(zone)->log.back(), "enter:Unit");
    EXPECT_NEAR(Coll(zone)->bounds().center.x, 1.5f, 1e-5f);
    EXPECT_NEAR(Coll(zone)->bounds().extents.x, 1.f, 1e-5f);
}

TEST_F(TriggerTest, TurningATriggerSolidIsAnExitAndANewContact) {
    SceneObject* ground = Box("Ground", {0, 0}, {4, 1}, false);
    SceneObject* crate = Box("Crate", {0, 0.6f}, {1, 1}, true, RigidbodyType2D::Dynamic);
    // Crate starts 0.4 deep in Ground and must not fall while it is still a trigger.
    Body(crate)->SetGravityScale(0);
    Step(2);
    EXPECT_EQ(ProbeOf(ground)->log.front(), "enter:Crate");
    Coll(crate)->isTrigger = false;
    Step();
    EXPECT_EQ(ProbeOf(ground)->Count("exit:Crate"), 1);
    EXPECT_EQ(ProbeOf(ground)->log.back(), "hit:Crate");
}
