#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_util.h"

using namespace engine;
using phystest::PhysicsTest;
using phystest::Probe;

namespace {
using Log = std::vector<std::string>;
}

class DispatchTest : public PhysicsTest {};

enum class Park { Deactivate, NewLife, Destroy };

class ParkDuringDispatch : public DispatchTest, public ::testing::WithParamInterface<Park> {};

// One bolt overlapping two enemies in the same step: after the first hit parks it, nothing
// more of that step reaches it, and the other enemy hears nothing about it.
TEST_P(ParkDuringDispatch, NothingMoreFromThatStep) {
    const Park how = GetParam();
    SceneObject* a = Box("A", {0, 0}, {1, 1}, true);
    SceneObject* b = Box("B", {0.6f, 0}, {1, 1}, true);
    SceneObject* bolt = Circle("Bolt", {10, 0}, 0.2f, true, RigidbodyType2D::Kinematic);
    Step();
    Probe* bp = ProbeOf(bolt);
    std::string firstHit;
    bp->react = [&](Probe& self, const std::string& kind, Collider2D& other) {
        if (kind != "enter" || !firstHit.empty()) return;
        firstHit = other.gameObject().name();
        switch (how) {
            case Park::Deactivate:
                self.gameObject().SetActive(false);
                break;
            case Park::NewLife:
                self.gameObject().BumpLifeSerial();
                break;
            case Park::Destroy:
                Destroy(&self.gameObject());
                break;
        }
    };
    bolt->transform().SetPosition({0.3f, 0, 0});  // inside both at once
    physics().Simulate(
        0.02f);  // a step without the end of frame, so a destroyed bolt is still there to look at
    ASSERT_FALSE(firstHit.empty());
    EXPECT_EQ(bp->log, (Log{"enter:" + firstHit}));
    SceneObject* first = firstHit == "A" ? a : b;
    SceneObject* second = firstHit == "A" ? b : a;
    EXPECT_TRUE(ProbeOf(second)->log.empty()) << ProbeOf(second)->log.size();
    // The first enemy may have heard the enter before the bolt did; then it hears the exit
    // that parking causes, and nothing else.
    const Log& fl = ProbeOf(first)->log;
    if (!fl.empty()) {
        Log expected{"enter:Bolt"};
        if (how == Park::Deactivate) expected.push_back("exit:Bolt");
        EXPECT_EQ(fl, expected);
    }
    if (how == Park::NewLife) {
        // Still overlapping both, the bolt's new life hears fresh enters at the next step.
        Step();
        EXPECT_EQ(bp->Count("enter:A"), firstHit == "A" ? 2 : 1);
        EXPECT_EQ(bp->Count("enter:B"), firstHit == "B" ? 2 : 1);
        EXPECT_EQ(ProbeOf(second)->log, (Log{"enter:Bolt"}));
        return;
    }
    if (how == Park::Destroy) {
        Handle<SceneObject> h(bolt);
        Step(2);
        EXPECT_FALSE(h);
    } else {
        Step(2);
        EXPECT_EQ(bp->log.size(), 1u);
    }
    EXPECT_TRUE(ProbeOf(second)->log.empty());
    EXPECT_LE(ProbeOf(first)->log.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Ways, ParkDuringDispatch,
                         ::testing::Values(Park::Deactivate, Park::NewLife, Park::Destroy),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Park::Deactivate:
                                     return std::string("Deactivate");
                                 case Park::NewLife:
                                     return std::string("NewLife");
                                 default:
                                     return std::string("Destroy");
                             }
                         });

TEST_F(DispatchTest, ParkingTheOtherSideStopsItsRemainingCallbacks) {
    // A zone that parks whatever enters it: the parked unit's own enter, if still to come, is dropped.
    SceneObject* zone = Box("Zone", {0, 0}, {2, 2}, true);
    SceneObject* unit = Box("Unit", {0, 0}, {1, 1}, true, RigidbodyType2D::Kinematic);
    ProbeOf(zone)->react = [](Probe&, const std::string& kind, Collider2D& other) {
        if (kind == "enter") other.gameObject().SetActive(false);
    };
    Step(3);
    EXPECT_EQ(ProbeOf(zone)->log, (Log{"enter:Unit", "exit:Unit"}));
    const Log& ul = ProbeOf(unit)->log;
    EXPECT_TRUE(ul.empty() || ul == Log{"enter:Zone"}) << "either before the zone's turn or never";
}

TEST_F(DispatchTest, DestroyedObjectsEventsAreDropped) {
    SceneObject* zone = Box("Zone", {0, 0}, {2, 2}, true);
    SceneObject* x = Box("X", {-0.5f, 0}, {0.5f, 0.5f}, true, RigidbodyType2D::Kinematic);
    SceneObject* y = Box("Y", {0.5f, 0}, {0.5f, 0.5f}, true, RigidbodyType2D::Kinematic);
    // Whichever enters first, the zone destroys the other at once.
    SceneObject* victim = nullptr;
    ProbeOf(zone)->react = [&](Probe&, const std::string& kind, Collider2D& other) {
        if (kind != "enter" || victim) return;
        victim = &other.gameObject() == x ? y : x;
        Destroy(victim);
    };
    physics().Simulate(0.02f);  // no end of frame yet: the victim is still there to look at
    ASSERT_NE(victim, nullptr);
    const std::string victimName = victim->name();
    Handle<SceneObject> victimHandle(victim);
    EXPECT_EQ(ProbeOf(zone)->log.size(), 1u);
    EXPECT_TRUE(ProbeOf(victim)->log.empty());
    Step(3);  // the victim is gone now
    EXPECT_FALSE(victimHandle);
    EXPECT_EQ(ProbeOf(zone)->Count("exit:" + victimName), 0);
    EXPECT_EQ(ProbeOf(zone)->Count("stay:" + victimName), 0);
    EXPECT_EQ(ProbeOf(zone)->Count("enter:X") + ProbeOf(zone)->Count("enter:Y"), 1);
}

TEST_F(DispatchTest, ObjectDestroyedBeforeTheStepIsNeverReported) {
    SceneObject* zone = Box("Zone", {0, 0}, {2, 2}, true);
    SceneObject* unit = Box("Unit", {0, 0}, {1, 1}, true, RigidbodyType2D::Kinematic);
    Step(2);
    ProbeOf(zone)->Clear();
    Destroy(unit);  // pending until the end of the frame; the frame's step still runs
    Step(3);
    EXPECT_TRUE(ProbeOf(zone)->log.empty()) << ProbeOf(zone)->log.front();
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}), Coll(zone));
}

TEST_F(DispatchTest, RemovingAColliderComponentReportsItsExit) {
    SceneObject* zone = Box("Zone", {0, 0}, {2, 2}, true);
    SceneObject* unit = Box("Unit", {0, 0}, {1, 1}, true, RigidbodyType2D::Kinematic);
    Step(2);
    Destroy(Coll(unit));
    Step();
    EXPECT_EQ(ProbeOf(zone)->log.back(), "exit:Unit");
    EXPECT_EQ(Coll(unit), nullptr);
    EXPECT_EQ(Body(unit)->attachedColliderCount(), 0);
}

TEST_F(DispatchTest, EventsReachEveryLiveComponentOfTheColliderObjectOnly) {
    SceneObject* zone = Box("Zone", {0, 0}, {2, 2}, true);
    SceneObject* parent = CreateObject("Parent");
    parent->AddComponent<Probe>();
    auto* rb = parent->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    SceneObject* child = CreateObject("Child", &parent->transform());
    auto* second = child->AddComponent<Probe>();
    auto* muted = child->AddComponent<Probe>();
    muted->SetEnabled(false);
    child->AddComponent<BoxCollider2D>()->isTrigger = true;
    Step(2);
    EXPECT_TRUE(ProbeOf(parent)->log.empty()) << "the body's object is not the collider's";
    EXPECT_EQ(second->log, (Log{"enter:Zone", "stay:Zone"}));
    EXPECT_TRUE(muted->log.empty());
    EXPECT_EQ(ProbeOf(zone)->log, (Log{"enter:Child", "stay:Child"}));
}

TEST_F(DispatchTest, CallbacksMaySwitchCollidersOnAndOff) {
    SceneObject* zone = Box("Zone", {0, 0}, {2, 2}, true);
    SceneObject* unit = Box("Unit", {0, 0}, {1, 1}, true, RigidbodyType2D::Kinematic);
    SceneObject* spare = Box("Spare", {0.2f, 0}, {1, 1}, true, RigidbodyType2D::Kinematic);
    Coll(spare)->SetEnabled(false);
    // Each enter swaps which of the two is switched on.
    ProbeOf(zone)->react = [&](Probe&, const std::string& kind, Collider2D& other) {
        if (kind != "enter") return;
        SceneObject* next = &other.gameObject() == unit ? spare : unit;
        other.SetEnabled(false);
        Coll(next)->SetEnabled(true);
    };
    Step(4);
    EXPECT_EQ(ProbeOf(zone)->log, (Log{"enter:Unit", "exit:Unit", "enter:Spare", "exit:Spare", "enter:Unit",
                                       "exit:Unit", "enter:Spare", "exit:Spare"}));
}
