/*
 * Exercises the object pool: instances are made from a template, handed back, parked inactive
 * under a holder and handed out again. The fixture supplies one pool and one Bullet template
 * carrying a probe, which counts disables and pings and can run a hook on enable. The tests
 * compare object pointers to tell reuse from a new instance. The last test works without the
 * fixture and checks that the static instance goes away with its scene.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/resources/templates.h"
#include "game/battle/object_pool.h"
#include "tests/game/battle/battle_test_components.h"

using namespace engine;
using battletest::EnableProbe;

namespace {

struct PoolFixture : ::testing::Test {
    Engine e;
    ObjectPool* pool = nullptr;
    SceneObject* tmpl = nullptr;
    void SetUp() override {
        pool = CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        tmpl = Templates::CreatePrototype("Bullet");
        tmpl->AddComponent<EnableProbe>();
    }
};

TEST_F(PoolFixture, InstancesAreNamedAfterTheTemplateAndParkUnderTheirHolder) {
    SceneObject* a = pool->GetObject(tmpl);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Bullet(Clone)");
    EXPECT_TRUE(a->activeInHierarchy());
    pool->PushObject(a);
    EXPECT_FALSE(a->activeSelf());
    ASSERT_NE(a->transform().parent(), nullptr);
    // The holder's name is the instance name plus Pool, while ParkedCount is asked by the template
    // name without the clone suffix.
    EXPECT_EQ(a->transform().parent()->gameObject().name(), "Bullet(Clone)Pool");
    EXPECT_EQ(a->transform().parent()->parent(), &pool->transform());
    EXPECT_EQ(ObjectPool::Instance(), pool);
}

TEST_F(PoolFixture, ParkedObjectsAreReusedFirstInFirstOut) {
    SceneObject* a = pool->GetObject(tmpl);
    SceneObject* b = pool->GetObject(tmpl);
    ASSERT_NE(a, b);
    pool->PushObject(a);
    pool->PushObject(b);
    EXPECT_EQ(pool->GetObject(tmpl), a);
    EXPECT_EQ(pool->GetObject(tmpl), b);
    EXPECT_EQ(pool->InstancesMade(), 2) << "getting two again makes no new instance";
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());
}

TEST_F(PoolFixture, ADoubleHandBackIsIgnoredSoNoObjectIsHandedOutTwice) {
    SceneObject* a = pool->GetObject(tmpl);
    pool->PushObject(a);
    pool->PushObject(a);
    EXPECT_EQ(pool->ParkedCount("Bullet"), 1);
    SceneObject* first = pool->GetObject(tmpl);
    SceneObject* second = pool->GetObject(tmpl);
    EXPECT_EQ(first, a);
    // The queue held a only once, so the second request finds it empty and a new instance must be
    // made.
    EXPECT_NE(second, a);
    EXPECT_EQ(a->GetComponent<EnableProbe>()->disables, 1);
}

TEST_F(PoolFixture, AParkedObjectActivatedBySomeoneElseIsSkipped) {
    SceneObject* a = pool->GetObject(tmpl);
    pool->PushObject(a);
    a->SetActive(true);  // taken back into use behind the pool's back
    // The queue still has an entry for a, but a is active. Handing it out would give two users the
    // same object, so a second instance is made.
    SceneObject* b = pool->GetObject(tmpl);
    EXPECT_NE(b, a);
    EXPECT_EQ(pool->InstancesMade(), 2);
    // Parked again later, it is a normal member of the queue once more.
    pool->PushObject(a);
    EXPECT_EQ(pool->GetObject(tmpl), a);
}

TEST_F(PoolFixture, AReEntrantGetFromAnEnableHookGetsItsOwnObject) {
    SceneObject* a = pool->GetObject(tmpl);
    SceneObject* b = pool->GetObject(tmpl);
    pool->PushObject(a);
    pool->PushObject(b);
    SceneObject* inner = nullptr;
    bool once = true;
    // Activating a runs this hook inside the outer GetObject. The inner call must get b, which
    // requires a to be off the queue before it is activated. The flag stops the hook from
    // requesting another object if a is enabled again.
    a->GetComponent<EnableProbe>()->onEnable = [&] {
        if (!once) return;
        once = false;
        inner = pool->GetObject(tmpl);
    };
    SceneObject* outer = pool->GetObject(tmpl);
    EXPECT_EQ(outer, a);
    EXPECT_EQ(inner, b);
    EXPECT_NE(inner, outer);
}

TEST_F(PoolFixture, ParkingEndsLifeHandlesRoutinesAndDelayedCalls) {
    SceneObject* a = pool->GetObject(tmpl);
    auto* probe = a->GetComponent<EnableProbe>();
    auto life = LifeHandle(a);
    probe->Invoke("Ping", 0.5f);
    pool->PushObject(a);
    EXPECT_FALSE(life);
    // Sixty steps are meant to outlast the 0.5 s delay.
    e.Step(60);
    EXPECT_EQ(probe->pings, 0) << "a parked object's delayed call must not run";
    SceneObject* again = pool->GetObject(tmpl);
    EXPECT_EQ(again, a);
    // Waiting again after reuse shows that the call was cancelled, not merely held back while the
    // object was inactive.
    e.Step(60);
    EXPECT_EQ(probe->pings, 0);
}

TEST_F(PoolFixture, NoTemplateGivesNothing) {
    // The cast selects the pointer overload, as GetObject also accepts a TemplateRef.
    EXPECT_EQ(pool->GetObject(static_cast<const SceneObject*>(nullptr)), nullptr);
    EXPECT_EQ(pool->GetObject(TemplateRef{}), nullptr);
    pool->PushObject(nullptr);
}

TEST_F(PoolFixture, ObjectsWithoutTheCloneSuffixAreFiledUnderTheirOwnName) {
    SceneObject* loose = CreateObject("Loose");
    pool->PushObject(loose);
    EXPECT_FALSE(loose->activeSelf());
    EXPECT_EQ(loose->transform().parent()->gameObject().name(), "LoosePool");
    EXPECT_EQ(pool->ParkedCount("Loose"), 1);
    EXPECT_EQ(pool->GetObject(tmpl)->name(), "Bullet(Clone)") << "not handed out for another template";
}

TEST_F(PoolFixture, TwoTemplatesSharingANameAreReported) {
    Log::ClearRecent();
    // The fixture's prototype is also called Bullet, so instances of both templates would be filed
    // under one name. The second request below is the one that reveals the clash.
    SceneObject* other = CreateObject("Bullet");  // a scene object used as a template
    pool->GetObject(tmpl);
    pool->GetObject(other);
    EXPECT_TRUE(Log::Contains("two templates share the name Bullet"));
}

TEST_F(PoolFixture, TemplateRefsFindTheirQueueWithoutALookup) {
    // The name refers to the prototype registered in SetUp, so a reference can be used in place of
    // its pointer.
    TemplateRef ref{"Bullet"};
    SceneObject* a = pool->GetObject(ref);
    ASSERT_NE(a, nullptr);
    pool->PushObject(a);
    EXPECT_EQ(pool->GetObject(ref), a);
}

TEST(ObjectPoolScenes, InstanceIsClearedWithItsScene) {
    Engine e;
    e.scenes().Register("empty", [](Scene&) { return true; });
    CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    ASSERT_NE(ObjectPool::Instance(), nullptr);
    e.scenes().LoadScene("empty");
    // The instance is checked after a frame has run, which gives the requested scene change a
    // chance to take place.
    e.Frame(1.f / 60);
    EXPECT_EQ(ObjectPool::Instance(), nullptr);
}

}  // namespace
