/*
 * Plays pointer input into the interface and checks which widget or world object hears which
 * events, and in what order. A test places elements on a UiFixture, queues mouse, finger or raw
 * SDL input on its feed and runs frames with Step, which is when the input takes effect, so the
 * checks come after it. Handlers added with f.Log write name:event entries into the one f.log,
 * which shows the order across objects, while buttons raise a counter. Positions lie on a 1280 x
 * 720 screen with y growing upwards. FakeWorld supplies the hits for objects outside the
 * interface.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using uitest::UiFixture;
using Log = std::vector<std::string>;

namespace {

// A board cell in the world: a square of screen space that a fake raycaster reports.
struct FakeWorld {
    // While this is null the raycaster reports nothing, even for points inside the area.
    SceneObject* cell = nullptr;
    UiRect area;
    // Counts hits and misses alike, so a test can tell that the world was consulted at all.
    int asked = 0;
    // The returned function holds a pointer to this object, not a copy: later changes to cell and
    // area take effect, and the object must stay in place for as long as the function may be
    // called.
    WorldRaycaster Raycaster() {
        return [this](Vec2 p) -> SceneObject* {
            ++asked;
            return area.Contains(p) ? cell : nullptr;
        };
    }
};

}  // namespace

TEST(EventRouting, AClickOnAButtonFiresItsEventOnce) {
    struct Case {
        const char* how;
        bool touch;
    } cases[] = {{"mouse", false}, {"finger", true}};
    // A fresh fixture for each case keeps hover state and the counter of the mouse run out of the
    // finger run.
    for (const Case& c : cases) {
        UiFixture f;
        int clicks = 0;
        f.MakeButton("Start", {100, 100, 200, 80}, &clicks);
        if (c.touch)
            f.feed.Tap(3, {150, 130});
        else
            f.feed.Click({150, 130});
        // One frame brings the press but not yet the release. The five frames after it leave room
        // for the release and would also show a second, unwanted click.
        f.Step(1);
        EXPECT_EQ(clicks, 0) << c.how << ": nothing before the release";
        f.Step(5);
        EXPECT_EQ(clicks, 1) << c.how;
    }
}

// The cell's area reaches from 0 to 600 on both axes, so (150, 150) lies in button and cell alike,
// while (400, 400) lies in the cell alone.
TEST(EventRouting, AWidgetOverAWorldCellKeepsTheClickFromTheCell) {
    UiFixture f;
    FakeWorld world;
    world.cell = CreateObject("Cell");
    f.Log(world.cell, "cell");
    world.area = {0, 0, 600, 600};
    f.events().SetWorldRaycaster(world.Raycaster());
    int clicks = 0;
    f.MakeButton("Pause", {100, 100, 100, 100}, &clicks);  // lies over the cell

    f.feed.Click({150, 150});
    f.Step(3);
    EXPECT_EQ(clicks, 1);
    // An empty log asks for more than a missing click: the cell must not get enter or down either.
    EXPECT_TRUE(f.log.empty()) << "the cell heard nothing: " << f.log.size();

    f.feed.Click({400, 400});  // on the cell, clear of the button
    f.Step(3);
    EXPECT_EQ(f.log, (Log{"cell:enter", "cell:down", "cell:up", "cell:click"}));
    EXPECT_EQ(clicks, 1);
}

TEST(EventRouting, PressDragReleaseSendsDragEventsAndNoClick) {
    UiFixture f;
    SceneObject* card = f.Element("DragCard", {100, 100, 100, 140});
    uitest::PointerLog* log = f.Log(card, "card");
    // Three moves of 100 pixels across bring the finger to x 250, 350 and 450, while the card ends
    // at x 200. Each move gives one drag event, the first directly after begin-drag, and the
    // release sends up before end-drag.
    f.feed.TouchDrag(0, {150, 170}, {450, 300}, 3);
    f.Step(6);
    // The finger leaves the card with its first move; the card keeps the drag all the same.
    EXPECT_EQ(f.log, (Log{"card:enter", "card:down", "card:exit", "card:begin-drag", "card:drag", "card:drag",
                          "card:drag", "card:up", "card:end-drag"}));
    EXPECT_EQ(log->lastDragPosition, (Vec2{450, 300}));
}

TEST(EventRouting, MovementBelowTheThresholdIsStillAClick) {
    UiFixture f;
    SceneObject* card = f.Element("Card", {100, 100, 200, 200});
    f.Log(card, "card");
    f.feed.Drag({150, 150}, {156, 154}, 2);  // 7 pixels: a shaky finger
    f.Step(5);
    EXPECT_EQ(f.log, (Log{"card:enter", "card:down", "card:up", "card:click"}));
    f.log.clear();
    // The pointer has stayed on the card since the click, so no second enter is logged. The card
    // reaches to x 300, so the move to 190 causes no exit either.
    f.feed.Drag({150, 150}, {190, 150}, 2);  // 40 pixels: a drag
    f.Step(5);
    EXPECT_EQ(f.log,
              (Log{"card:down", "card:begin-drag", "card:drag", "card:drag", "card:up", "card:end-drag"}))
        << "a drag released over the card is no click";
}

// The path is far longer than a click's threshold but ends at (250, 250), inside the button, which
// spans 100 to 300. With no drag handler to take the movement, the press stays a click; the logged
// card above, which does take drags, loses its click.
TEST(EventRouting, AButtonWithNothingToDragClicksWhenTheFingerStaysOnIt) {
    UiFixture f;
    int clicks = 0;
    f.MakeButton("B", {100, 100, 200, 200}, &clicks);
    f.feed.Drag({150, 150}, {250, 250}, 3);
    f.Step(6);
    EXPECT_EQ(clicks, 1);
}

TEST(EventRouting, ReleasingOutsideThePressedWidgetIsNoClick) {
    UiFixture f;
    int clicks = 0;
    f.MakeButton("B", {100, 100, 100, 100}, &clicks);
    f.feed.MouseDown({150, 150});
    f.feed.MouseMove({700, 500}, 1);
    f.feed.MouseUp({700, 500}, 0, 2);
    f.Step(4);
    EXPECT_EQ(clicks, 0);
}

// The sweep is made last and covers the whole screen, so the button below can be reached only if
// the raycast skips the sweep.
TEST(EventRouting, AnElementWithoutRaycastTargetDoesNotSwallowClicks) {
    UiFixture f;
    int clicks = 0;
    f.MakeButton("Card", {100, 100, 100, 100}, &clicks);
    // The sweep that follows the finger, drawn on top of everything.
    SceneObject* sweep = f.Element("Sweep", {0, 0, 1280, 720});
    sweep->GetComponent<Image>()->raycastTarget = false;
    f.feed.Click({150, 150});
    f.Step(3);
    EXPECT_EQ(clicks, 1);

    // Flipping the flag on the living object must work without rebuilding anything. The count
    // stays at 1 because the sweep takes the press although it has no click handler.
    sweep->GetComponent<Image>()->raycastTarget = true;
    f.feed.Click({150, 150});
    f.Step(3);
    EXPECT_EQ(clicks, 1) << "a raycast target on top does take the click";
}

// Children are placed relative to the panel at (100, 100): the icon spans 150 to 250 on both axes
// and the badge 400 to 450. A click on the icon climbs to the panel, whereas the badge's own
// handlers end the climb, so the panel logs nothing for it.
TEST(EventRouting, EventsBubbleToTheNearestAncestorThatTakesThem) {
    UiFixture f;
    SceneObject* panel = f.Element("Panel", {100, 100, 400, 400});
    f.Log(panel, "panel");
    SceneObject* icon = f.Element("Icon", {50, 50, 100, 100}, panel);  // an image, no handler
    SceneObject* badge = f.Element("Badge", {300, 300, 50, 50}, panel);
    f.Log(badge, "badge");
    (void)icon;
    f.feed.Click({200, 200});  // on the icon
    f.Step(3);
    EXPECT_EQ(f.log, (Log{"panel:enter", "panel:down", "panel:up", "panel:click"}));
    f.log.clear();
    f.feed.Click({420, 420});  // on the badge, which takes them itself
    f.Step(3);
    EXPECT_EQ(f.log, (Log{"badge:enter", "badge:down", "badge:up", "badge:click"}))
        << "the panel stays entered while the pointer is over its child";
}

// Enter and exit run from the innermost object outwards. Going from a to b leaves the panel alone,
// since it is an ancestor of both; it gets its exit when the pointer reaches (900, 650), beyond
// its edge at 500.
TEST(EventRouting, HoverEntersAndExitsEachObjectOnTheWay) {
    UiFixture f;
    SceneObject* panel = f.Element("Panel", {100, 100, 400, 400});
    f.Log(panel, "panel");
    SceneObject* a = f.Element("A", {0, 0, 100, 100}, panel);
    f.Log(a, "a");
    SceneObject* b = f.Element("B", {200, 0, 100, 100}, panel);
    f.Log(b, "b");
    f.feed.MouseMove({150, 150});
    f.feed.MouseMove({350, 150}, 1);
    f.feed.MouseMove({900, 650}, 2);
    f.Step(3);
    EXPECT_EQ(f.log, (Log{"a:enter", "panel:enter", "a:exit", "b:enter", "b:exit", "panel:exit"}));
}

// Popup is made before Hud, so creation order alone would put Hud on top; the sorting orders 5 and
// -1 must win over it. First and Second share a canvas and overlap from 650 to 800 across and 150
// to 300 up, which holds the point (700, 200).
TEST(EventRouting, CanvasOrderThenLaterSiblingsDecideWhatIsOnTop) {
    UiFixture f;
    SceneObject* high = f.NewCanvas("Popup", 5);
    SceneObject* low = f.NewCanvas("Hud", -1);  // made later, drawn under
    int popup = 0, hud = 0, first = 0, second = 0;
    f.MakeButton("PopupButton", {100, 100, 200, 200}, &popup, high);
    f.MakeButton("HudButton", {100, 100, 200, 200}, &hud, low);
    f.MakeButton("First", {600, 100, 200, 200}, &first);
    f.MakeButton("Second", {650, 150, 200, 200}, &second);
    f.feed.Click({150, 150});
    // Starts three frames later, so that the first click is over before this one begins.
    f.feed.Click({700, 200}, 0, 3);
    f.Step(6);
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(hud, 0);
    EXPECT_EQ(second, 1) << "the later sibling covers the earlier one";
    EXPECT_EQ(first, 0);
}

TEST(EventRouting, RaycastAllListsTheInterfaceUnderAPointTopmostFirst) {
    UiFixture f;
    SceneObject* bar = f.Element("Bar", {0, 0, 1280, 160});
    SceneObject* card = f.Element("Card", {100, 20, 100, 120}, bar);
    SceneObject* glow = f.Element("Glow", {100, 20, 100, 120}, bar);
    glow->GetComponent<Image>()->raycastTarget = false;
    SceneObject* hidden = f.Element("Hidden", {0, 0, 1280, 720});
    hidden->SetActive(false);
    // The raycasts below are asked for directly, so a frame has to lay out the rectangles first.
    f.Step(1);
    std::vector<RaycastResult> hits;
    hits.reserve(8);
    // The point lies in bar, card, glow and hidden. Glow drops out for its flag and hidden for
    // being inactive, which leaves the child card ahead of its parent bar.
    f.events().RaycastAll({150, 80}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object(), card);
    EXPECT_EQ(hits[1].object(), bar);
    EXPECT_GT(hits[0].depth, hits[1].depth);
    EXPECT_TRUE(f.events().IsPointerOverUI({150, 80}));
    // The same vector is passed again and must come back empty: a call replaces the old results
    // instead of adding to them.
    f.events().RaycastAll({640, 500}, hits);
    EXPECT_TRUE(hits.empty());
    EXPECT_FALSE(f.events().IsPointerOverUI({640, 500}));
}

// The presses overlap: both fingers are down between frames 1 and 2. If they shared one pressed
// target, the second press would push out the first and a click would be lost.
TEST(EventRouting, EachFingerIsAPointerOfItsOwn) {
    UiFixture f;
    int left = 0, right = 0;
    f.MakeButton("Left", {100, 100, 100, 100}, &left);
    f.MakeButton("Right", {900, 100, 100, 100}, &right);
    f.feed.TouchDown(0, {150, 150});
    f.feed.TouchDown(1, {950, 150}, 1);
    f.feed.TouchUp(0, {150, 150}, 2);
    f.feed.TouchUp(1, {950, 150}, 3);
    f.Step(5);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
}

TEST(EventRouting, TwoQuickClicksCountTwo) {
    UiFixture f;
    SceneObject* o = f.Element("Cell", {100, 100, 100, 100});
    uitest::PointerLog* log = f.Log(o, "cell");
    f.feed.Click({150, 150});
    f.feed.Click({150, 150}, 0, 3);
    f.Step(5);
    EXPECT_EQ(log->lastClickCount, 2);
    // Sixty frames are a second, long enough for the next click to start a new count instead of
    // making it three.
    f.Step(60);
    f.feed.Click({150, 150});
    f.Step(3);
    EXPECT_EQ(log->lastClickCount, 1);
}

// Over fills the panel, and the panel lies exactly on Under, so (200, 200) is a point of both
// buttons and the group's flags alone decide who gets the click.
TEST(EventRouting, CanvasGroupsCanLetPointersThroughOrStopWidgetsWorking) {
    UiFixture f;
    int under = 0, over = 0;
    f.MakeButton("Under", {100, 100, 300, 300}, &under);
    SceneObject* panel = f.Element("Panel", {100, 100, 300, 300}, nullptr, false);
    auto* group = panel->AddComponent<CanvasGroup>();
    f.MakeButton("Over", {0, 0, 300, 300}, &over, panel);

    group->interactable = false;
    f.feed.Click({200, 200});
    f.Step(3);
    EXPECT_EQ(over, 0) << "not interactable";
    EXPECT_EQ(under, 0) << "but it still covers what lies below";

    // Interactable goes back on first, so that the zero for Over can come from blocksRaycasts
    // alone.
    group->interactable = true;
    group->blocksRaycasts = false;
    f.feed.Click({200, 200});
    f.Step(3);
    EXPECT_EQ(over, 0);
    EXPECT_EQ(under, 1) << "the pointer goes through a group that does not block";
}

TEST(EventRouting, ADragOnAButtonInsideAScrollViewScrollsInstead) {
    UiFixture f;
    SceneObject* view = f.Element("View", {0, 0, 600, 300});
    auto* scroll = view->AddComponent<ScrollRect>();
    SceneObject* content = f.Element("Content", {0, 0, 1800, 300}, view, false);
    scroll->content.Reset(content->GetComponent<RectTransform>());
    scroll->vertical = false;
    int clicks = 0;
    Button* b = f.MakeButton("Level", {100, 50, 200, 200}, &clicks, content);
    f.feed.Drag({200, 150}, {100, 150}, 4);
    // The drag takes four moves, so after three frames the pointer is still held and the button's
    // state is seen in mid-drag.
    f.Step(3);
    EXPECT_FALSE(b->isPointerDown()) << "the button was let go when the drag began";
    f.Step(5);
    // The content follows the pointer, so the button is still under it at the release; the missing
    // click is due to the drag, not to the place of the release.
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(content->GetComponent<RectTransform>()->GetAnchoredPosition().x, -50.f);
}

TEST(EventRouting, ATouchReportedAlsoAsAMouseByTheSystemClicksOnce) {
    UiFixture f;
    int clicks = 0;
    f.MakeButton("B", {100, 100, 200, 200}, &clicks);
    SDL_Event down{}, up{}, mdown{}, mup{}, move{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.touchId = 1;
    down.tfinger.fingerId = 5;
    down.tfinger.x = 200.f / 1280;
    // SDL gives finger positions as fractions of the window with y growing downwards. 1 - 200/720
    // is pixel 520 from the top, the same spot as the mouse events below and (200, 200) on the
    // screen, inside the button.
    down.tfinger.y = 1.f - 200.f / 720;
    // Copied once touch id, finger id and position are filled in, so that the release belongs to
    // the same finger as the press.
    up = down;
    up.type = SDL_FINGERUP;
    move.type = SDL_MOUSEMOTION;
    // SDL marks mouse events that it makes from touches with this id. They have to be ignored, or
    // the mouse pointer would press the button as well and the count would be 2.
    move.motion.which = SDL_TOUCH_MOUSEID;
    move.motion.x = 200;
    move.motion.y = 520;
    mdown.type = SDL_MOUSEBUTTONDOWN;
    mdown.button.which = SDL_TOUCH_MOUSEID;
    mdown.button.button = SDL_BUTTON_LEFT;
    mdown.button.x = 200;
    mdown.button.y = 520;
    mup = mdown;
    mup.type = SDL_MOUSEBUTTONUP;
    f.feed.Sdl(down);
    f.feed.Sdl(move);
    f.feed.Sdl(mdown);
    f.feed.Sdl(up, 1);
    f.feed.Sdl(mup, 1);
    f.Step(4);
    EXPECT_EQ(clicks, 1);
}

// No widget is made here, so the pointer falls through to the world. Two moves of 125 pixels leave
// the cell, which ends at x 600, with the first one, and the events come in the same order as for
// a dragged card.
TEST(EventRouting, WorldObjectsTakeDragsWhenNothingCoversThem) {
    UiFixture f;
    FakeWorld world;
    world.cell = CreateObject("Defender");
    f.Log(world.cell, "defender");
    world.area = {500, 300, 100, 100};
    f.events().SetWorldRaycaster(world.Raycaster());
    f.feed.Drag({550, 350}, {800, 350}, 2);
    f.Step(5);
    EXPECT_EQ(f.log, (Log{"defender:enter", "defender:down", "defender:exit", "defender:begin-drag",
                          "defender:drag", "defender:drag", "defender:up", "defender:end-drag"}));
    EXPECT_GT(world.asked, 0);
}

TEST(EventRouting, ADestroyedPressTargetIsForgottenQuietly) {
    UiFixture f;
    SceneObject* o = f.Element("Doomed", {100, 100, 100, 100});
    f.Log(o, "doomed");
    f.feed.MouseDown({150, 150});
    f.Step(1);
    // Destroyed between press and release, while it is still the pressed target. The release must
    // find nobody: no up, click or exit may be logged for it.
    Destroy(o);
    f.feed.MouseUp({150, 150});
    f.Step(3);
    EXPECT_EQ(f.log, (Log{"doomed:enter", "doomed:down"}));
}
