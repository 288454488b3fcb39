/*
 * Checks how a ScrollRect moves its content by drag, flick, wheel and code. The Carousel helper
 * owns the fixture and has run one layout before a test starts; the tests then queue input, step
 * frames and read the content's position through X(). Speeds are per second while Step counts
 * frames, at 60 to the second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {
// A carousel: a 600-wide view over content three times as wide.
struct Carousel {
    // The two pointers below refer to objects made in this fixture.
    UiFixture f;
    ScrollRect* scroll;
    RectTransform* content;
    Carousel() {
        SceneObject* view = f.Element("View", {100, 100, 600, 300});
        scroll = view->AddComponent<ScrollRect>();
        scroll->vertical = false;
        SceneObject* c = f.Element("Content", {0, 0, 1800, 300}, view);
        content = c->GetComponent<RectTransform>();
        scroll->content.Reset(content);
        f.Step(1);
    }
    // Runs from 0 at the start of the content to -1200 at its end, the view's 600 less the
    // content's 1800.
    float X() { return content->GetAnchoredPosition().x; }
};
}  // namespace

TEST(ScrollRectWidget, AFlickKeepsMovingAndSlowsDownOnItsOwn) {
    Carousel c;
    c.f.feed.Drag({600, 250}, {400, 250}, 4);  // 50 pixels a frame to the left
    // Five frames cover the press and the four moves, with the pointer still held; the release
    // comes in the sixth, and the content coasts from there.
    c.f.Step(5);
    EXPECT_NEAR(c.X(), -200, 0.01);
    c.f.Step(1);
    float v0 = c.scroll->velocity.x;
    EXPECT_LT(v0, -500.f) << "the flick's speed carries on after the release";
    std::vector<float> speeds;
    float last = c.X();
    for (int i = 0; i < 30; ++i) {
        c.f.Step(1);
        speeds.push_back(std::fabs(c.scroll->velocity.x));
        EXPECT_LE(c.X(), last) << "keeps going the same way";
        last = c.X();
    }
    for (size_t i = 1; i < speeds.size(); ++i)
        EXPECT_LT(speeds[i], speeds[i - 1]);
    // decelerationRate is what is left of the speed after one second.
    EXPECT_NEAR(speeds[29] / std::fabs(v0), std::pow(c.scroll->decelerationRate, 31.f / 60.f), 0.02);
    c.f.Step(240);
    // Asks for exactly zero: the widget has to end the motion, not creep on at ever smaller
    // speeds.
    EXPECT_EQ(c.scroll->velocity.x, 0.f) << "it comes to rest";
    EXPECT_GE(c.X(), -1200.f - 0.01f) << "and stays inside the content";
}

TEST(ScrollRectWidget, VelocityAndPositionCanBeSetSoACarouselCanSnap) {
    Carousel c;
    // Normalized positions map 0 to 1 onto 0 to -1200, so 0.5 is -600 and 0.25 below is -300.
    c.scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(c.X(), -600, 0.01);
    EXPECT_NEAR(c.scroll->horizontalNormalizedPosition(), 0.5f, 1e-4);
    c.scroll->SetNormalizedPosition({1, 0});
    EXPECT_NEAR(c.X(), -1200, 0.01);

    c.scroll->SetHorizontalNormalizedPosition(0.25f);
    c.scroll->velocity = {-600, 0};
    c.f.Step(1);
    EXPECT_LT(c.X(), -300.f) << "a velocity set from outside moves the content";
    // What the carousel does once the speed is low: stop it and walk to the rest position.
    c.scroll->velocity = {};
    float target = -600;
    for (int i = 0; i < 120 && c.X() != target; ++i) {
        // Cleared in every round, so that no speed of the widget's own is added to the steps made
        // here.
        c.scroll->velocity = {};
        float x = c.X();
        // Walks 20 pixels a frame and puts in the target itself when a step would pass it, so the
        // exact comparison in the loop can come true.
        c.content->SetAnchoredPosition({std::max(target, x - 20.f) > target ? x - 20.f : target, 0});
        // x still holds the place from before the line above, so content beyond the target is
        // walked back instead of jumping.
        if (x < target) c.content->SetAnchoredPosition({std::min(target, x + 20.f), 0});
        c.f.Step(1);
    }
    EXPECT_EQ(c.X(), target);
    c.f.Step(10);
    EXPECT_EQ(c.X(), target) << "at rest nothing moves it";
}

TEST(ScrollRectWidget, PulledPastTheEndItStretchesAndSpringsBack) {
    Carousel c;
    // The content is at its start and has nowhere to go to the right, so the whole pull of 400
    // pixels is past the edge.
    c.f.feed.MouseDown({300, 250});
    c.f.feed.MouseMove({500, 250}, 1);
    c.f.feed.MouseMove({700, 250}, 2);
    c.f.Step(3);
    float stretched = c.X();
    EXPECT_GT(stretched, 0.f);
    EXPECT_LT(stretched, 400.f) << "rubber: less than the finger moved";
    c.f.feed.MouseUp({700, 250});
    c.f.Step(60);
    EXPECT_NEAR(c.X(), 0, 0.5) << "back at the edge within a second";
    EXPECT_EQ(c.scroll->velocity.x, 0.f);
}

TEST(ScrollRectWidget, ClampedContentNeverLeavesTheView) {
    Carousel c;
    c.scroll->movementType = ScrollRect::MovementType::Clamped;
    c.f.feed.Drag({300, 250}, {700, 250}, 4);
    c.f.Step(6);
    EXPECT_EQ(c.X(), 0.f);
    // Pulls 1600 pixels to the left where 1200 are left to scroll, so the far end is tested as
    // well, including the frames after the release.
    c.f.feed.Drag({700, 250}, {-900, 250}, 4);
    c.f.Step(80);
    EXPECT_NEAR(c.X(), -1200, 0.01);
}

TEST(ScrollRectWidget, TheWheelScrollsWhatThePointerIsOver) {
    Carousel c;
    c.f.feed.MouseMove({400, 250});
    // The wheel call carries no position; the pointer's last move decides who gets it, so the move
    // is queued a frame earlier. The view scrolls sideways only, yet the vertical wheel drives it.
    c.f.feed.Wheel({0, -2}, 1);  // two notches towards the player: onwards
    c.f.Step(3);
    EXPECT_NEAR(c.X(), -2 * c.scroll->scrollSensitivity, 0.01);
    c.f.feed.MouseMove({1000, 600});
    c.f.feed.Wheel({0, -2}, 1);
    c.f.Step(3);
    EXPECT_NEAR(c.X(), -2 * c.scroll->scrollSensitivity, 0.01) << "not over the view: nothing";
}

TEST(ScrollRectWidget, ReportsItsPositionWhenTheContentMoves) {
    Carousel c;
    std::vector<Vec2> seen;
    c.scroll->onValueChanged.AddListener([&](Vec2 p) { seen.push_back(p); });
    c.f.feed.Drag({600, 250}, {300, 250}, 3);
    c.f.Step(5);
    ASSERT_FALSE(seen.empty());
    // The drag covers 300 of the 1200 pixels, a position of 0.25, so the last report must lie
    // above 0.2.
    EXPECT_GT(seen.back().x, 0.2f);
}
