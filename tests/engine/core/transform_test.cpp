/*
 * Checks transform arithmetic through parents, the freshness of kept world values, sibling order
 * and component lookup along the hierarchy. Each test creates an Engine first and then builds its
 * objects with CreateObject, passing a parent transform where one is needed. Expected positions
 * follow from scaling a local position, turning it and then adding the parent's position.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {
// Compares with a tolerance, since turning by sine and cosine leaves small rounding errors.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

TEST(Transform, WorldPositionComposesParentRotationAndScale) {
    Engine e;
    SceneObject* p = CreateObject("p");
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalEulerZ(90);
    p->transform().SetLocalScale({2, 2, 1});
    SceneObject* c = CreateObject("c", &p->transform());
    c->transform().SetLocalPosition({1, 0, 0});
    // Local (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by the parent to
    // (10, 2).
    ExpectNear(c->transform().position(), {10, 2, 0});
    c->transform().SetPosition({0, 0, 0});
    // The way back: (0, 0) minus (10, 0) is (-10, 0), turned by -90 degrees it is (0, 10), and
    // divided by the scale 2 it is (0, 5).
    ExpectNear(c->transform().localPosition(), {0, 5, 0});
    EXPECT_NEAR(c->transform().right().y, 1.f, 1e-5);
}

TEST(Transform, SetParentKeepsWorldOrLocal) {
    Engine e;
    SceneObject* p = CreateObject("p");
    p->transform().SetLocalPosition({5, 5, 0});
    SceneObject* a = CreateObject("a");
    a->transform().SetLocalPosition({1, 1, 0});
    SceneObject* b = CreateObject("b");
    b->transform().SetLocalPosition({1, 1, 0});
    // With true the world position is kept, so a's local one must become (-4, -4). With false the
    // local (1, 1) is kept and b lands at (5, 5) + (1, 1).
    a->transform().SetParent(&p->transform(), true);
    b->transform().SetParent(&p->transform(), false);
    ExpectNear(a->transform().position(), {1, 1, 0});
    ExpectNear(b->transform().position(), {6, 6, 0});
    EXPECT_EQ(p->transform().childCount(), 2);
}

// World values are kept between changes; every kind of change above a transform must reach it.
TEST(Transform, KeptWorldValuesFollowEveryChangeAbove) {
    Engine e;
    SceneObject* a = CreateObject("a");
    SceneObject* b = CreateObject("b", &a->transform());
    SceneObject* c = CreateObject("c", &b->transform());
    SceneObject* d = CreateObject("d", &c->transform());
    d->transform().SetLocalPosition({1, 0, 0});
    ExpectNear(d->transform().position(), {1, 0, 0});  // read once: all four now kept

    a->transform().SetLocalPosition({10, 0, 0});
    ExpectNear(d->transform().position(), {11, 0, 0});
    b->transform().SetLocalEulerZ(90);
    // d lies 1 along b's x axis, which now points up: (10, 0) + (0, 1).
    ExpectNear(d->transform().position(), {10, 1, 0});
    EXPECT_NEAR(d->transform().eulerZ(), 90.f, 1e-4);
    c->transform().SetLocalScale({3, 3, 1});
    // The scale 3 on c stretches d's offset from 1 to 3 before b turns it upwards.
    ExpectNear(d->transform().position(), {10, 3, 0});
    ExpectNear(d->transform().lossyScale(), {3, 3, 1});
    b->transform().SetPosition({0, 0, 0});
    // Setting b's world position has to undo a's offset of 10; d then stands 3 above the origin.
    ExpectNear(d->transform().position(), {0, 3, 0});
    a->transform().SetEulerZ(-90);  // b turns with it: 90 - 90
    EXPECT_NEAR(d->transform().eulerZ(), 0.f, 1e-4);

    // A sibling's change does not disturb a kept value, and a move out from under the chain does.
    SceneObject* other = CreateObject("other", &a->transform());
    // Reading here makes d keep its value, so the next check would catch a wrong refresh.
    const Vec3 before = d->transform().position();
    other->transform().SetLocalPosition({50, 50, 0});
    ExpectNear(d->transform().position(), before);
    c->transform().SetParent(&other->transform(), false);
    // c keeps its locals (scale 3, no turn): d stands 3 along other's x from c.
    ExpectNear(d->transform().position(),
               other->transform().TransformPoint(c->transform().localPosition() + Vec3{3, 0, 0}));
    c->transform().SetParent(nullptr, true);
    const Vec3 kept = d->transform().position();
    // c is now a root, so a change to its former parent must no longer reach d.
    other->transform().SetLocalPosition({-50, 0, 0});
    ExpectNear(d->transform().position(), kept);
}

TEST(Transform, ChildrenByIndexNameAndSiblingOrder) {
    Engine e;
    SceneObject* p = CreateObject("p");
    SceneObject* a = CreateObject("a", &p->transform());
    SceneObject* b = CreateObject("b", &p->transform());
    SceneObject* deep = CreateObject("deep", &b->transform());
    EXPECT_EQ(p->transform().GetChild(0), &a->transform());
    // An index past the last child gives null.
    EXPECT_EQ(p->transform().GetChild(5), nullptr);
    EXPECT_EQ(p->transform().Find("b/deep"), &deep->transform());
    EXPECT_EQ(p->transform().Find("missing"), nullptr);
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(b->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    // a moves below deep, which is below b, so p keeps b as its one direct child. It also makes p
    // an ancestor of a, which sets up the cycle tried next.
    a->transform().SetParent(&deep->transform());
    EXPECT_EQ(p->transform().childCount(), 1);
    // A cycle is refused.
    p->transform().SetParent(&a->transform());
    EXPECT_EQ(p->transform().parent(), nullptr);
}

TEST(Transform, GetComponentOnSelfParentAndChildren) {
    // Neither type is registered with LW_REGISTER, so adding and finding components has to work
    // from the C++ type alone.
    struct Marker : Component {};
    struct Other : Component {};
    Engine e;
    SceneObject* p = CreateObject("p");
    auto* pm = p->AddComponent<Marker>();
    SceneObject* c = CreateObject("c", &p->transform());
    auto* co = c->AddComponent<Other>();
    EXPECT_EQ(c->GetComponentInParent<Marker>(), pm);
    EXPECT_EQ(p->GetComponentInChildren<Other>(), co);
    EXPECT_EQ(p->GetComponent<Other>(), nullptr);
    c->SetActive(false);
    // An inactive child is passed over unless the caller asks for inactive ones with true.
    EXPECT_EQ(p->GetComponentInChildren<Other>(), nullptr);
    EXPECT_EQ(p->GetComponentInChildren<Other>(true), co);
}
