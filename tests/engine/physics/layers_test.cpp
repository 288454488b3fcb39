/*
 * Checks how the layer matrix decides which overlapping colliders hear about each other, with
 * layers given by number, by mask and by name. Each contact test places its shapes, steps the
 * engine and compares the probes' logs. The shapes stay where they were made, so a later enter or
 * exit comes from a filter change and not from motion.
 */
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "tests/engine/physics/physics_test_util.h"

using namespace engine;
using phystest::PhysicsTest;

namespace {
using Log = std::vector<std::string>;
}

class LayerTest : public PhysicsTest {};

TEST_F(LayerTest, TheMatrixBlocksContactsAndALayerChangeRefiltersAtTheNextStep) {
    Physics2D::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8)) << "both ways";
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 10));
    SceneObject* zone = Box("Zone", {0, 0}, {2, 2}, true, std::nullopt, 8);
    SceneObject* unit = Box("Unit", {0, 0}, {1, 1}, true, RigidbodyType2D::Kinematic, 9);
    Step(3);
    EXPECT_TRUE(ProbeOf(zone)->log.empty());
    unit->SetLayer(10);
    Step();
    EXPECT_EQ(ProbeOf(zone)->log, (Log{"enter:Unit"}));
    unit->SetLayer(9);
    Step();
    EXPECT_EQ(ProbeOf(zone)->log, (Log{"enter:Unit", "exit:Unit"}));
    EXPECT_EQ(ProbeOf(unit)->log, (Log{"enter:Zone", "exit:Zone"}));
    // Changing the matrix itself refilters every pair as well.
    Physics2D::IgnoreLayerCollision(8, 9, false);
    Step();
    EXPECT_EQ(ProbeOf(zone)->log.back(), "enter:Unit");
    // The mask has every bit set but bit 8, so layer 9 stops meeting layer 8. Only layer 9's mask
    // is written, yet bit 9 of layer 8's mask must read 0 as well.
    Physics2D::SetLayerCollisionMask(9, ~(1u << 8));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 9));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(8) & (1u << 9), 0u) << "the mask keeps the matrix symmetric";
    Step();
    EXPECT_EQ(ProbeOf(zone)->log.back(), "exit:Unit");
}

TEST_F(LayerTest, LayersCanBeNamed) {
    Layers::SetName(11, "BulletOfCharacter");
    Layers::SetName(10, "Enemy");
    EXPECT_TRUE(Physics2D::IgnoreLayerCollision("BulletOfCharacter", "BulletOfCharacter"));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(11, 11));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision("BulletOfCharacter", "Enemy"));
    EXPECT_FALSE(Physics2D::IgnoreLayerCollision("NoSuchLayer", "Enemy"));
    SceneObject* a = Circle("A", {0, 0}, 0.5f, true, RigidbodyType2D::Kinematic, 11);
    Circle("B", {0.2f, 0}, 0.5f, true, RigidbodyType2D::Kinematic, 11);
    Circle("E", {-0.2f, 0}, 0.5f, true, RigidbodyType2D::Kinematic, 10);
    // A overlaps both others, but B shares layer 11 with it and 11 ignores itself, so only E is
    // heard: enter in the first step, stay in the second.
    Step(2);
    EXPECT_EQ(ProbeOf(a)->log, (Log{"enter:E", "stay:E"}));
}

TEST_F(LayerTest, OutOfRangeLayersActAsDefault) {
    SceneObject* zone = Box("Zone", {0, 0}, {2, 2}, true);
    SceneObject* unit = Box("Unit", {0, 0}, {1, 1}, true, RigidbodyType2D::Kinematic);
    unit->SetLayer(40);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(40, 0));
    Physics2D::IgnoreLayerCollision(-1, 40);  // ignored
    Step();
    EXPECT_EQ(ProbeOf(zone)->log, (Log{"enter:Unit"}));
    std::vector<Collider2D*> found;
    // The point lies in both boxes, and the mask holds only bit 0, so the unit set to layer 40 has
    // to match as layer 0.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.4f, 0}, found, 1u << 0), 2);
}
