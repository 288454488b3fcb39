/*
 * Checks how the row and column layout groups place and size their children. The groups are set up
 * through plain fields, and a stepped frame then runs the layout that the expected screen
 * rectangles are compared with.
 */
#include <gtest/gtest.h>

#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using uitest::UiFixture;

TEST(LayoutGroups, ARowPlacesChildrenSideBySideAndCanFitItsContent) {
    UiFixture f;
    SceneObject* content = f.Element("Content", {0, 100, 100, 300}, nullptr, false);
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 20;
    row->paddingLeft = 10;
    row->paddingRight = 30;
    row->childAlignment = TextAnchor::MiddleLeft;
    row->fitContent = true;
    RectTransform* kids[3];
    for (int i = 0; i < 3; ++i)
        kids[i] = f.Element("Chapter", {0, 0, 200, 100 + 50.f * i}, content)->GetComponent<RectTransform>();
    SceneObject* hidden = f.Element("Hidden", {0, 0, 500, 100}, content);
    hidden->SetActive(false);
    f.Step(1);
    // The hidden child's 500 pixels and its gap are left out, giving 680. Each child starts 220
    // after the one before: 10, 230, 450. The content's middle is at y 250, so the child 100 high
    // starts at 200.
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->rect().width, 10 + 3 * 200 + 2 * 20 + 30);
    EXPECT_EQ(kids[0]->screenRect(), (UiRect{10, 200, 200, 100}));
    EXPECT_EQ(kids[1]->screenRect(), (UiRect{230, 175, 200, 150}));
    EXPECT_EQ(kids[2]->screenRect(), (UiRect{450, 150, 200, 200}));
}

TEST(LayoutGroups, AColumnRunsTopDownAndCanStretchAcross) {
    UiFixture f;
    SceneObject* list = f.Element("List", {100, 100, 300, 500}, nullptr, false);
    auto* col = list->AddComponent<VerticalLayoutGroup>();
    col->spacing = 10;
    col->paddingTop = 5;
    col->stretchCross = true;
    RectTransform* a = f.Element("A", {0, 0, 50, 100}, list)->GetComponent<RectTransform>();
    RectTransform* b = f.Element("B", {0, 0, 50, 60}, list)->GetComponent<RectTransform>();
    f.Step(1);
    // The list's top is at 600. Less the padding of 5 and A's height of 100 that makes 495; B
    // starts at 495 - 10 - 60 = 425. Both widths grow from 50 to 300.
    EXPECT_EQ(a->screenRect(), (UiRect{100, 495, 300, 100}));
    EXPECT_EQ(b->screenRect(), (UiRect{100, 425, 300, 60}));
    // A child that is added later is laid out in the same frame's layout.
    RectTransform* c = f.Element("C", {0, 0, 50, 40}, list)->GetComponent<RectTransform>();
    f.Step(1);
    EXPECT_EQ(c->screenRect(), (UiRect{100, 375, 300, 40}));
}
