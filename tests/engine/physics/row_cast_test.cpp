// A row cast must answer exactly as the plain ray it stands for, also when the world changes
// between two rays of the same frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/random.h"
#include "tests/engine/physics/physics_test_util.h"

using namespace engine;
using phystest::PhysicsTest;

namespace {

class RowCastTest : public PhysicsTest {
protected:
    void ExpectSameAsRaycast(float y, uint32_t mask, const char* when) {
        for (float x = -12.f; x <= 12.f; x += 0.37f) {
            for (float len : {0.5f, 4.f, 30.f}) {
                const RaycastHit2D a = Physics2D::Raycast({x, y}, {1, 0}, len, mask);
                const RaycastHit2D b = Physics2D::RaycastRow({x, y}, len, mask);
                if (a && a.distance == 0) {
                    // Starting inside overlapping colliders, either of them is the answer.
                    ASSERT_TRUE(b && b.distance == 0) << when << " x=" << x;
                    std::vector<Collider2D*> holding;
                    Physics2D::OverlapPointAll({x, y}, holding, mask);
                    EXPECT_NE(std::find(holding.begin(), holding.end(), b.collider), holding.end()) << when;
                    continue;
                }
                ASSERT_EQ(a.collider, b.collider) << when << " x=" << x << " y=" << y << " len=" << len;
                if (!a) continue;
                // Cast from further away, a circle's entry is a little less precise.
                EXPECT_NEAR(a.distance, b.distance, 2e-3f) << when;
                EXPECT_NEAR(a.point.x, b.point.x, 2e-3f) << when;
                EXPECT_NEAR(a.normal.x, b.normal.x, 1e-3f) << when;
            }
        }
    }
};

TEST_F(RowCastTest, AgreesWithThePlainRayOnCrowdedRowsAsTheyChange) {
    Random::Seed(7);
    auto R = [](float a, float b) { return Random::Range(a, b); };
    std::vector<SceneObject*> objs;
    for (int i = 0; i < 40; ++i) {
        const Vec2 p{R(-10.f, 10.f), static_cast<float>(Random::Range(0, 3)) + R(-0.4f, 0.4f)};
        const int layer = 8 + Random::Range(0, 3);
        const auto body =
            (i % 3 == 0) ? std::optional<RigidbodyType2D>(RigidbodyType2D::Kinematic) : std::nullopt;
        SceneObject* o = (i % 4 == 0) ? Circle("C", p, R(0.2f, 0.8f), i % 2 == 0, body, layer)
                                      : Box("B", p, {R(0.2f, 1.5f), R(0.2f, 1.5f)}, i % 2 == 0, body, layer);
        objs.push_back(o);
    }
    Step();
    const uint32_t masks[] = {Physics2D::kAllLayers, 1u << 8, (1u << 9) | (1u << 10)};
    for (float y : {0.f, 1.f, 2.f, 0.25f})
        for (uint32_t m : masks)
            ExpectSameAsRaycast(y, m, "after a step");

    // Within one frame: switched off, moved by its body, switched on again.
    objs[1]->SetActive(false);
    ExpectSameAsRaycast(1.f, Physics2D::kAllLayers, "after a switch-off");
    Body(objs[3])->SetPosition({-3, 1});
    ExpectSameAsRaycast(1.f, Physics2D::kAllLayers, "after a teleport");
    objs[1]->SetActive(true);
    ExpectSameAsRaycast(1.f, Physics2D::kAllLayers, "after a switch-on");

    // A moving body, step after step.
    Body(objs[0])->SetVelocity({-30, 0});
    for (int i = 0; i < 5; ++i) {
        Step();
        ExpectSameAsRaycast(objs[0]->transform().position().y, Physics2D::kAllLayers, "while moving");
    }
}

TEST_F(RowCastTest, RaysThatLeaveTheRowReachAreCastOnTheirOwn) {
    Box("FarAway", {200, 0}, {2, 2}, false);
    Step();
    const RaycastHit2D h = Physics2D::RaycastRow({50, 0}, 500.f);
    ASSERT_TRUE(h);
    EXPECT_NEAR(h.distance, 149.f, 1e-3f);
    EXPECT_FALSE(Physics2D::RaycastRow({0, 0}, -1.f));
}

}  // namespace
