/*
 * Checks that a Handle reads empty once its target is gone. The tests take handles, then destroy
 * the object, change its life serial or switch scenes, and read the handles again; destruction and
 * scene switches need a frame to run first.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "tests/engine/core/test_components.h"

using namespace engine;

TEST(Handles, DestroyedTargetReadsEmpty) {
    Engine e;
    SceneObject* o = CreateObject("a");
    auto* r = o->AddComponent<coretest::Recorder>();
    Handle<SceneObject> ho(o);
    Handle<coretest::Recorder> hr(r);
    EXPECT_EQ(ho.Get(), o);
    EXPECT_EQ(hr.Get(), r);
    Destroy(o);
    e.Frame(1.f / 60);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hr);
    // The freed slot is reused by a new object; the old handle must not see it.
    SceneObject* n = CreateObject("b");
    EXPECT_NE(ho.Get(), n);
    EXPECT_FALSE(ho);
}

TEST(Handles, LifeHandleEndsWhenTheObjectStartsANewLife) {
    Engine e;
    SceneObject* o = CreateObject("pooled");
    auto* r = o->AddComponent<coretest::Recorder>();
    auto life = LifeHandle(o);
    auto lifeC = LifeHandle(r);
    Handle<SceneObject> plain(o);
    // Only the serial changes and nothing is destroyed, so handles tied to the old life end while
    // the plain one stays valid.
    o->BumpLifeSerial();  // parked by a pool
    EXPECT_FALSE(life);
    EXPECT_FALSE(lifeC);
    EXPECT_TRUE(plain) << "the object itself is still there";
    EXPECT_TRUE(LifeHandle(o)) << "a new life handle sees the new life";
}

TEST(Handles, SceneUnloadEmptiesHandles) {
    Engine e;
    e.scenes().Register("next", [](Scene&) { return true; });
    Handle<SceneObject> h(CreateObject("in-scene"));
    SceneObject* keep = CreateObject("kept");
    // This has to come before the load, or the object would go with the scene it was created in.
    DontDestroyOnLoad(keep);
    Handle<SceneObject> hk(keep);
    ASSERT_TRUE(e.scenes().LoadScene("next"));
    e.Frame(1.f / 60);
    EXPECT_FALSE(h);
    EXPECT_TRUE(hk);
}
