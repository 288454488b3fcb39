/*
 * Follows the burst left by a destroyed item: a flash for a second, then a sprite that fades until
 * the object returns to the pool. The template is built on first use and later bursts come from
 * the pool, so the fade must restore the colour it changed. The second test covers a fade that
 * makes no progress.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/templates.h"
#include "game/battle/object_pool.h"
#include "game/projectiles/explosion_of_item.h"
#include "tests/game/explosions/explosion_fixture.h"

using namespace engine;
using BulletManagement::ExplosionOfItem;
using explosiontest::World;

namespace {

// An item burst from the pool, as a destroyed enemy item would leave it.
ExplosionOfItem* Burst(World& w, float fadeSpeed) {
    if (!Templates::Has("TestItemBurst")) {
        SceneObject* proto = Templates::CreatePrototype("TestItemBurst");
        proto->AddComponent<SpriteRenderer>()->color = Color(0.5f, 0.6f, 0.7f, 1);
        SceneObject* flash = CreateObject("Burst", &proto->transform());
        (void)flash;
        auto* b = proto->AddComponent<ExplosionOfItem>();
        // The reference points at the prototype's own child, which the burst shows and hides.
        b->explosion.Reset(&proto->transform().Find("Burst")->gameObject());
    }
    SceneObject* o = w.pool->GetObject("TestItemBurst");
    auto* b = o->GetComponent<ExplosionOfItem>();
    // Set after each handout, because a reused burst may carry another test's value.
    b->fadeSpeed = fadeSpeed;
    return b;
}

}  // namespace

TEST(ItemBurst, ShowsASecondThenFadesForAHundredStepsAndReturnsAsItCame) {
    World w;
    ExplosionOfItem* b = Burst(w, 0.01f);
    SceneObject& o = b->gameObject();
    SceneObject* flash = &o.transform().Find("Burst")->gameObject();
    EXPECT_FALSE(flash->activeSelf()) << "hidden at creation";
    b->StartDestroy();
    EXPECT_TRUE(flash->activeSelf());
    w.e->Step(61);  // a second of game time
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_FLOAT_EQ(o.GetComponent<SpriteRenderer>()->color.a, 1.f);
    w.e->Step(60);  // 50 steps: half faded
    // 60 frames are one second, or 50 fixed steps of 0.02 s. Each takes 0.01 off the alpha, which
    // leaves 0.5, give or take three steps.
    EXPECT_NEAR(o.GetComponent<SpriteRenderer>()->color.a, 0.5f, 0.03f);
    EXPECT_FALSE(ObjectPool::IsParked(&o));
    w.e->Step(63);  // the other 50 steps, and one to spare
    EXPECT_TRUE(ObjectPool::IsParked(&o));
    const Color c = o.GetComponent<SpriteRenderer>()->color;
    EXPECT_FLOAT_EQ(c.a, 1.f) << "the colour is restored for the next use";
    EXPECT_FLOAT_EQ(c.g, 0.6f);
}

// With nothing taken off, the alpha would never reach zero, yet the burst must be parked within
// 240 frames, four seconds.
TEST(ItemBurst, AFadeSpeedOfZeroStillEnds) {
    World w;
    ExplosionOfItem* b = Burst(w, 0.f);
    SceneObject& o = b->gameObject();
    b->StartDestroy();
    w.e->Step(60 * 4);
    EXPECT_TRUE(ObjectPool::IsParked(&o));
}
