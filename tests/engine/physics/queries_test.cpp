/*
 * Tests what raycasts, linecasts and overlap queries find, in what order, and how masks, reach and
 * bad input limit them. Most tests share a row of three boxes on the x axis, so an expected
 * distance is a box's centre less its half width, measured from the origin. No test here steps the
 * engine: the queries are asked straight after the objects are built or changed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/physics_test_util.h"

using namespace engine;
using phystest::PhysicsTest;

class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        // Three boxes along +x, on layers 8, 9 and 8; the middle one a trigger.
        near_ = Box("Near", {3, 0}, {1, 1}, false, std::nullopt, 9);
        mid_ = Box("Mid", {6, 0}, {1, 1}, true, std::nullopt, 8);
        far_ = Box("Far", {9, 0}, {1, 1}, false, std::nullopt, 8);
    }
    SceneObject *near_ = nullptr, *mid_ = nullptr, *far_ = nullptr;
};

TEST_F(QueryTest, RaycastAllComesNearestFirstWithDistancesAndFractions) {
    std::vector<RaycastHit2D> hits;
    hits.reserve(8);
    // Remembers the reserved buffer; if the query swapped or regrew the vector, data() would
    // differ afterwards.
    const RaycastHit2D* storage = hits.data();
    // With direction {2, 0} the distances still come out in world units: Near's face is at 3 - 0.5
    // = 2.5, not 1.25, and its fraction is 2.5 / 20 = 0.125.
    int n = Physics2D::RaycastAll({0, 0}, {2, 0}, hits, 20.f);  // the direction need not be unit length
    ASSERT_EQ(n, 3);
    EXPECT_EQ(hits.data(), storage) << "no allocation while it has room";
    const SceneObject* order[] = {near_, mid_, far_};
    const float dist[] = {2.5f, 5.5f, 8.5f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(&hits[i].collider->gameObject(), order[i]);
        EXPECT_NEAR(hits[i].distance, dist[i], 1e-4f);
        EXPECT_NEAR(hits[i].fraction, dist[i] / 20.f, 1e-5f);
        EXPECT_NEAR(hits[i].point.x, dist[i], 1e-4f);
        EXPECT_NEAR(hits[i].normal.x, -1.f, 1e-5f);
    }
}

// One row of the mask table: the ray's layer mask and reach, and the names it should hit from
// nearest to farthest.
struct MaskCase {
    const char* name;
    uint32_t mask;
    float distance;
    std::vector<const char*> expect;
};

class RaycastMasks : public QueryTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMasks, OnlyTheMaskedLayersWithinReach) {
    const MaskCase& c = GetParam();
    std::vector<RaycastHit2D> hits;
    Physics2D::RaycastAll({0, 0}, {1, 0}, hits, c.distance, c.mask);
    std::vector<std::string> names;
    for (auto& h : hits)
        names.push_back(h.collider->gameObject().name());
    EXPECT_EQ(names, std::vector<std::string>(c.expect.begin(), c.expect.end()));
    // The single raycast has to agree with the first entry of the full list, or be false when the
    // list is empty.
    RaycastHit2D first = Physics2D::Raycast({0, 0}, {1, 0}, c.distance, c.mask);
    if (c.expect.empty()) {
        EXPECT_FALSE(first);
    } else {
        EXPECT_EQ(first.collider->gameObject().name(), c.expect.front());
    }
}

// The near faces stand at 2.5, 5.5 and 8.5, so a reach of 6 takes in Near and Mid but not Far, and
// a reach of 2 stops short of them all.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastMasks,
    ::testing::Values(MaskCase{"All", Physics2D::kAllLayers, Physics2D::kInfinity, {"Near", "Mid", "Far"}},
                      MaskCase{"Layer8", 1u << 8, Physics2D::kInfinity, {"Mid", "Far"}},
                      MaskCase{"Layer9", 1u << 9, Physics2D::kInfinity, {"Near"}},
                      MaskCase{"NoLayer", 1u << 20, Physics2D::kInfinity, {}},
                      MaskCase{"Short", Physics2D::kAllLayers, 6.f, {"Near", "Mid"}},
                      MaskCase{"TooShort", Physics2D::kAllLayers, 2.f, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pairs the global setting with a per-query choice; reportsStart tells whether the collider around
// the ray's origin should be in the result.
struct StartCase {
    const char* name;
    bool global;
    StartInColliders query;
    bool reportsStart;
};

class StartInside : public PhysicsTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartInside, SettingAndOverride) {
    const StartCase& c = GetParam();
    SceneObject* inside = Box("Inside", {0, 0}, {2, 2}, true);
    SceneObject* ahead = Box("Ahead", {5, 0}, {2, 2}, false);
    // Set after the fixture has built its engine, because a new engine puts this setting back to
    // true.
    Physics2D::queriesStartInColliders = c.global;
    RaycastHit2D hit = Physics2D::Raycast({0.2f, 0}, {1, 0}, 100.f, Physics2D::kAllLayers, c.query);
    std::vector<RaycastHit2D> all;
    Physics2D::RaycastAll({0.2f, 0}, {1, 0}, all, 100.f, Physics2D::kAllLayers, c.query);
    ASSERT_TRUE(hit);
    // A collider that holds the origin is reported at distance 0, at the origin itself, with a
    // normal facing back along the ray. Otherwise the first hit is Ahead, whose face at 4 is 4 -
    // 0.2 = 3.8 away.
    if (c.reportsStart) {
        EXPECT_EQ(hit.collider, Coll(inside));
        EXPECT_FLOAT_EQ(hit.distance, 0);
        EXPECT_FLOAT_EQ(hit.point.x, 0.2f);
        EXPECT_FLOAT_EQ(hit.normal.x, -1);
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0].collider, Coll(inside));
        EXPECT_EQ(all[1].collider, Coll(ahead));
    } else {
        EXPECT_EQ(hit.collider, Coll(ahead));
        EXPECT_NEAR(hit.distance, 3.8f, 1e-4f);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].collider, Coll(ahead));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartInside,
    ::testing::Values(StartCase{"GlobalOn", true, StartInColliders::UseSetting, true},
                      StartCase{"GlobalOff", false, StartInColliders::UseSetting, false},
                      StartCase{"OffButQueryReports", false, StartInColliders::Report, true},
                      StartCase{"OnButQueryIgnores", true, StartInColliders::Ignore, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The setting is static and outlives the first engine, which is gone at the end of the inner
// block; the second engine must start from true and not inherit the false.
TEST(PhysicsEngine, EachEngineStartsWithQueriesStartingInColliders) {
    {
        Engine first;
        Physics2D::queriesStartInColliders = false;
    }
    Engine second;
    EXPECT_TRUE(Physics2D::queriesStartInColliders);
}

TEST_F(QueryTest, OverlapsFindSolidsAndTriggersWithinTheMask) {
    std::vector<Collider2D*> found;
    // The circle spans x from 3.3 to 5.7, so it reaches Near, which ends at 3.5, and Mid, which
    // begins at 5.5.
    EXPECT_EQ(Physics2D::OverlapCircleAll({4.5f, 0}, 1.2f, found, Physics2D::kAllLayers), 2);  // Near and Mid
    EXPECT_EQ(Physics2D::OverlapCircleAll({4.5f, 0}, 1.2f, found, 1u << 8), 1);
    // The vector held two colliders from the query before, so finding just Mid shows that results
    // replace the old content and are not appended.
    EXPECT_EQ(found, (std::vector<Collider2D*>{Coll(mid_)}));
    EXPECT_EQ(Physics2D::OverlapCircle({4.5f, 0}, 0.5f), nullptr);
    // The circle's lowest point is at 0.9 - 0.5 = 0.4, just under Mid's top edge at 0.5.
    EXPECT_EQ(Physics2D::OverlapCircle({6, 0.9f}, 0.5f), Coll(mid_)) << "a trigger is found";
    EXPECT_EQ(Physics2D::OverlapPoint({9.4f, 0.4f}), Coll(far_));
    EXPECT_EQ(Physics2D::OverlapPoint({9.6f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPointAll({3, 0}, found, 1u << 8), 0);
    // Seven wide around x = 6, the box runs from 2.5 to 9.5 and touches all three; the angle is in
    // degrees, so 90 leaves it only 0.2 wide.
    EXPECT_EQ(Physics2D::OverlapBoxAll({6, 0}, {7, 0.2f}, 0, found), 3);
    EXPECT_EQ(Physics2D::OverlapBoxAll({6, 0}, {7, 0.2f}, 90, found), 1)
        << "turned upright it reaches only Mid";
    EXPECT_EQ(Physics2D::OverlapBox({4.5f, 2}, {1, 1}), nullptr);
    Coll(mid_)->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({6, 0}), nullptr) << "switched off leaves the queries at once";
    std::vector<RaycastHit2D> hits;
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, hits), 2);
}

TEST_F(QueryTest, TheIgnoreRaycastLayerIsLeftOutByDefault) {
    // Near is the closest box, so the default mask shows its effect by returning Mid, while
    // kAllLayers brings Near back.
    near_->SetLayer(static_cast<int>(Physics2D::kIgnoreRaycastLayer));
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, Coll(mid_));
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, Physics2D::kAllLayers).collider, Coll(near_));
}

// A zero direction, a NaN, a negative reach or a negative radius must give an empty result: a
// false hit, a count of 0 or a null collider.
TEST_F(QueryTest, BadInputFindsNothing) {
    const float nan = std::nanf("");
    std::vector<RaycastHit2D> hits;
    std::vector<Collider2D*> found;
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
    EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, nan}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, -1));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, nan));
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {0, 0}, hits), 0);
    EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, -1), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, nan), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({nan, nan}), nullptr);
    EXPECT_EQ(Physics2D::OverlapBoxAll({3, 0}, {nan, 1}, 0, found), 0);
    // A ray of no length still finds what it starts in, when asked to.
    EXPECT_EQ(Physics2D::Raycast({3, 0}, {1, 0}, 0).collider, Coll(near_));
    EXPECT_EQ(Physics2D::Linecast({3, 0}, {3, 0}).collider, Coll(near_));
    // The segment crosses both Near at 2.5 and Mid at 5.5, and the nearer one is returned; the
    // next one ends at 2.4, just short of Near.
    EXPECT_EQ(Physics2D::Linecast({0, 0}, {5.6f, 0}).collider, Coll(near_));
    EXPECT_EQ(Physics2D::Linecast({0, 0}, {2.4f, 0}).collider, nullptr);
}

// Uses plain TEST so that no fixture creates an engine. Queries come back empty, a change to the
// layer matrix does not stick, and gravity reads as its default.
TEST(PhysicsWithoutEngine, QueriesAndSettingsAreHarmless) {
    std::vector<RaycastHit2D> hits;
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, hits), 0);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1), nullptr);
    Physics2D::IgnoreLayerCollision(1, 2);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(1, 2));
    EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
}

// Moving the transform leaves the collider at its old place for queries until SyncTransforms is
// called. Moving through the body needs no sync, and the transform reads the new position straight
// away too.
TEST_F(QueryTest, QueriesSeeBodiesWhereTheStepLeftThemUnlessSynced) {
    SceneObject* unit = Box("Unit", {0, 5}, {1, 1}, true, RigidbodyType2D::Kinematic);
    unit->transform().SetPosition({0, 8, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), Coll(unit)) << "not synced yet";
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 8}), Coll(unit));
    Body(unit)->SetPosition({0, 11});  // through the body: at once
    EXPECT_EQ(Physics2D::OverlapPoint({0, 11}), Coll(unit));
    EXPECT_EQ(unit->transform().position().y, 11.f);
}
