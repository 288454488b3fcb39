/*
 * Drives buttons, toggles and sliders the way a player would: a test feeds mouse or touch input,
 * steps the engine so the UI handles it, then reads widget state, tint or drawn pieces. Bar and
 * SliderRig build the toggle and slider scenes and record the change events, so the order and
 * number of notifications can be checked too. One test works on the bare event class, without an
 * engine.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using uitest::UiFixture;

TEST(ButtonWidget, ShowsHoverPressAndDisabledLooksByTint) {
    UiFixture f;
    Button* b = f.MakeButton("B", {100, 100, 200, 100}, nullptr);
    // No fade, so the tint of a new state is complete after one step and can be compared exactly.
    b->fadeDuration = 0;
    Graphic* g = b->graphic();
    ASSERT_NE(g, nullptr);
    f.Step(1);
    EXPECT_EQ(g->stateTint(), b->normalColor);
    f.feed.MouseMove({150, 150});
    f.Step(1);
    EXPECT_EQ(b->currentState(), Selectable::State::Highlighted);
    EXPECT_EQ(g->stateTint(), b->highlightedColor);
    f.feed.MouseDown({150, 150});
    f.Step(1);
    EXPECT_EQ(g->stateTint(), b->pressedColor);
    f.feed.MouseUp({150, 150});
    f.Step(1);
    // The mouse is still over the button after the release, so it goes back to highlighted, not to
    // normal.
    EXPECT_EQ(g->stateTint(), b->highlightedColor);
    b->interactable = false;
    f.Step(1);
    EXPECT_EQ(g->stateTint(), b->disabledColor);
    EXPECT_EQ(g->color, Color::White()) << "the authored colour is left alone";
}

TEST(ButtonWidget, TintFadesOnRealTimeEvenWhenTheGameIsPaused) {
    UiFixture f;
    Button* b = f.MakeButton("B", {100, 100, 200, 100}, nullptr);
    b->fadeDuration = 0.1f;
    Time::SetTimeScale(0);
    f.Step(1);
    f.feed.MouseMove({150, 150});
    f.Step(3);  // 0.05 s: half way
    Color mid = b->graphic()->stateTint();
    EXPECT_GT(mid.r, b->highlightedColor.r);
    EXPECT_LT(mid.r, b->normalColor.r);
    // Seven frames make about 0.117 s, past the 0.1 s fade, so the tint must have arrived exactly.
    f.Step(4);
    EXPECT_EQ(b->graphic()->stateTint(), b->highlightedColor);
}

TEST(ButtonWidget, ShrinksWhileHeldAndSpringsBack) {
    UiFixture f;
    Button* b = f.MakeButton("B", {100, 100, 200, 100}, nullptr);
    f.feed.TouchDown(0, {150, 150});
    f.Step(10);
    EXPECT_FLOAT_EQ(b->visualScale(), b->pressScale);
    // The shrink is looked for in the drawn quad, because the transform keeps scale 1: half of 188
    // is 94, so the left edge is 200 - 94 = 106.
    uitest::RecordingPainter p;
    UiSystem::current()->Draw(p);
    ASSERT_EQ(p.pieces.size(), 1u);
    // 200x100 at 0.94 about its centre (200, 150).
    EXPECT_NEAR(p.pieces[0].dst.w, 188, 0.01);
    EXPECT_NEAR(p.pieces[0].dst.x, 106, 0.01);
    f.feed.TouchUp(0, {150, 150});
    f.Step(10);
    EXPECT_FLOAT_EQ(b->visualScale(), 1.f);
    EXPECT_EQ(b->transform().localScale(), (Vec3{1, 1, 1})) << "the transform is not touched";
}

TEST(ButtonWidget, ADisabledButtonTakesTheClickButDoesNothing) {
    UiFixture f;
    int under = 0, over = 0;
    f.MakeButton("Under", {100, 100, 200, 200}, &under);
    // Same rectangle and made later, so it lies on top and takes the click. If disabling let the
    // pointer through, under would become 1.
    Button* b = f.MakeButton("Over", {100, 100, 200, 200}, &over);
    b->interactable = false;
    f.feed.Click({150, 150});
    f.Step(3);
    EXPECT_EQ(over, 0);
    EXPECT_EQ(under, 0);
    b->interactable = true;
    f.feed.Click({150, 150});
    f.Step(3);
    EXPECT_EQ(over, 1);
}

TEST(ButtonWidget, ListenersMayRemoveThemselvesWhileTheEventRuns) {
    Event<> e;
    int a = 0, b = 0, late = 0;
    Event<>::ListenerId ida = 0;
    ida = e.AddListener([&] {
        ++a;
        e.RemoveListener(ida);
        e.AddListener([&] { ++late; });
    });
    e.AddListener([&] { ++b; });
    e.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(late, 0) << "added during the call: from the next call on";
    // By now the first listener is gone and the late one is in, so this call raises only b and
    // late, and two listeners remain.
    e.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(e.listenerCount(), 2u);
    Event<> copy = e;
    EXPECT_EQ(copy.listenerCount(), 0u) << "a copy does not call into the original's owners";
}

namespace {
// Three cards 200 wide and 300 apart in one toggle group, with each change kept as (card, on). The
// listeners capture this, so a Bar must stay where it was built.
struct Bar {
    UiFixture f;
    ToggleGroup* group;
    Toggle* cards[3];
    std::vector<std::pair<int, bool>> changes;
    explicit Bar(bool allowSwitchOff) {
        SceneObject* bar = f.Element("Bar", {0, 0, 900, 200}, nullptr, false);
        group = bar->AddComponent<ToggleGroup>();
        group->allowSwitchOff = allowSwitchOff;
        for (int i = 0; i < 3; ++i) {
            SceneObject* card = f.Element("Card", {i * 300.f, 0, 200, 200}, bar);
            SceneObject* mark = f.Element("Mark", {50, 50, 100, 100}, card);
            cards[i] = card->AddComponent<Toggle>();
            cards[i]->checkMark.Reset(mark->GetComponent<Image>());
            cards[i]->SetGroup(group);
            // Listening begins before the first step, so a toggle switched on at start may be
            // recorded too; the test without switch-off clears the list first.
            cards[i]->onValueChanged.AddListener([this, i](bool on) { changes.push_back({i, on}); });
        }
        f.Step(1);
    }
    int OnCount() const {
        int n = 0;
        for (Toggle* t : cards)
            n += t->isOn;
        return n;
    }
    void Tap(int i) {
        f.feed.Tap(0, {i * 300.f + 100, 100});
        f.Step(3);
    }
};
}  // namespace

TEST(ToggleGroupWidget, KeepsAtMostOneOn) {
    Bar bar(true);
    EXPECT_EQ(bar.OnCount(), 0) << "switching off is allowed: nothing starts on";
    bar.Tap(0);
    EXPECT_TRUE(bar.cards[0]->isOn);
    bar.Tap(2);
    EXPECT_EQ(bar.OnCount(), 1);
    EXPECT_TRUE(bar.cards[2]->isOn);
    // The card that loses its place reports off before the new one reports on.
    EXPECT_EQ(bar.changes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {2, true}}));
    EXPECT_EQ(bar.cards[0]->checkMark->stateAlpha(), 0.f);
    EXPECT_EQ(bar.cards[2]->checkMark->stateAlpha(), 1.f);
    bar.Tap(2);
    EXPECT_EQ(bar.OnCount(), 0) << "a second tap switches the card off again";
    // Changes made from code obey the group as well: card 0 going on turns card 1 off.
    bar.cards[1]->SetIsOn(true);
    bar.cards[0]->SetIsOn(true);
    EXPECT_EQ(bar.OnCount(), 1);
    EXPECT_EQ(bar.group->ActiveToggle(), bar.cards[0]);
}

TEST(ToggleGroupWidget, WithoutSwitchOffExactlyOneStaysOn) {
    Bar bar(false);
    EXPECT_EQ(bar.OnCount(), 1);
    EXPECT_TRUE(bar.cards[0]->isOn) << "the first toggle is switched on at start";
    bar.changes.clear();
    bar.Tap(0);
    EXPECT_TRUE(bar.cards[0]->isOn) << "the only one on cannot be switched off";
    EXPECT_TRUE(bar.changes.empty()) << "and nothing is reported for a refused change";
    bar.Tap(1);
    EXPECT_EQ(bar.OnCount(), 1);
    EXPECT_TRUE(bar.cards[1]->isOn);
    bar.group->SetAllTogglesOff(false);
    EXPECT_EQ(bar.OnCount(), 0) << "code may still clear the group";
}

namespace {
// A slider from 0 to 10 on a track 400 pixels long, so one unit is 40 pixels and x = 200 + 40 *
// value. The value starts at 5, with the handle at 400.
struct SliderRig {
    UiFixture f;
    Slider* slider;
    RectTransform* fill;
    RectTransform* handle;
    std::vector<float> values;
    SliderRig() {
        // A track 400 wide from x = 200 to 600; the handle area is the whole track.
        SceneObject* root = f.Element("Volume", {200, 300, 400, 40});
        SceneObject* fillArea = f.Element("FillArea", {0, 0, 400, 40}, root, false);
        SceneObject* fillObj = f.Element("Fill", {0, 0, 0, 0}, fillArea);
        SceneObject* area = f.Element("HandleArea", {0, 0, 400, 40}, root, false);
        SceneObject* handleObj = f.Element("Handle", {0, 0, 20, 40}, area);
        fill = fillObj->GetComponent<RectTransform>();
        handle = handleObj->GetComponent<RectTransform>();
        handle->pivot = {0.5f, 0};
        slider = root->AddComponent<Slider>();
        slider->fillRect.Reset(fill);
        slider->handleRect.Reset(handle);
        slider->minValue = 0;
        slider->maxValue = 10;
        // Set silently and before the listener is added, so values starts empty and a test can
        // count its own changes.
        slider->SetValueWithoutNotify(5);
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
        f.Step(1);
    }
    float HandleX() { return handle->transform().position().x; }
};
}  // namespace

TEST(SliderWidget, FollowsADragAndClampsAtTheEnds) {
    SliderRig r;
    EXPECT_NEAR(r.HandleX(), 400, 0.01);
    // x = 500 is (500 - 200) / 400 = 0.75 of the track, which gives the value 7.5 and the fill's
    // right anchor 0.75.
    r.f.feed.Drag({400, 320}, {500, 320}, 4);
    r.f.Step(6);
    EXPECT_NEAR(r.slider->value, 7.5f, 1e-4);
    EXPECT_NEAR(r.HandleX(), 500, 0.01);
    EXPECT_NEAR(r.fill->anchorMax.x, 0.75f, 1e-5);
    r.f.feed.Drag({500, 320}, {1200, 320}, 3);
    r.f.Step(5);
    EXPECT_FLOAT_EQ(r.slider->value, 10.f) << "past the end it stays at the maximum";
    r.f.feed.Drag({600, 320}, {-300, 320}, 3);
    r.f.Step(5);
    EXPECT_FLOAT_EQ(r.slider->value, 0.f);
    ASSERT_FALSE(r.values.empty());
    EXPECT_FLOAT_EQ(r.values.back(), 0.f);
    for (float v : r.values) {
        EXPECT_GE(v, 0.f);
        EXPECT_LE(v, 10.f);
    }
}

TEST(SliderWidget, APressOnTheTrackSetsTheValueThere) {
    SliderRig r;
    r.f.feed.Click({300, 320});
    r.f.Step(3);
    EXPECT_NEAR(r.slider->value, 2.5f, 1e-4);
    // The press sets (300 - 200) / 40 = 2.5; the release at the same point must not report again.
    EXPECT_EQ(r.values.size(), 1u);
}

TEST(SliderWidget, GrabbingTheHandleDoesNotMakeItJump) {
    SliderRig r;
    r.f.feed.MouseDown({406, 320});  // 6 pixels right of the handle's centre
    r.f.Step(1);
    EXPECT_FLOAT_EQ(r.slider->value, 5.f);
    // The 6 pixels of the grab are kept: the centre goes to 446 - 6 = 440, so the value is 240 /
    // 40 = 6. Without that it would be 6.15.
    r.f.feed.MouseMove({446, 320});
    r.f.feed.MouseUp({446, 320}, 0, 1);
    r.f.Step(3);
    EXPECT_NEAR(r.slider->value, 6.f, 1e-4);
}

TEST(SliderWidget, WholeNumbersRoundAndDirectionsTurnTheTrack) {
    SliderRig r;
    r.slider->wholeNumbers = true;
    r.slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(r.slider->value, 3.f);
    r.slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(r.slider->value, 4.f);
    r.slider->direction = Slider::Direction::RightToLeft;
    // 0.25 from the left is 0.75 from the right, 7.5 in value, which rounds to 8. The handle is
    // nowhere near x = 300, so this is a press on the track.
    r.f.feed.Click({300, 320});
    r.f.Step(3);
    EXPECT_FLOAT_EQ(r.slider->value, 8.f) << "a quarter from the left is three quarters from the right";
    r.slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(r.slider->value, 0.f) << "nonsense becomes the minimum";
}
