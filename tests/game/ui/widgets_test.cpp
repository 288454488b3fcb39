/*
 * Tests the money sweep button and several small interface widgets. The sweep tests share a scene
 * of camera, pool, money counter and canvas: they place pickups in world space, feed mouse or
 * touch events at the matching screen point, step frames, then read the pickups' collected flags
 * and the counter's total. The remaining tests run no frames; they pass chosen values straight to
 * Advance, Format, AlphaAt and ScaleAt, or look for marker components.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/object_pool.h"
#include "game/economy/money.h"
#include "game/economy/money_manager.h"
#include "game/economy/money_templates.h"
#include "game/ui/action_button.h"
#include "game/ui/animator_of_ui.h"
#include "game/ui/fade_image.h"
#include "game/ui/fade_text.h"
#include "game/ui/marker_components.h"
#include "game/ui/slider_value_display.h"
#include "game/ui/warp_sprite.h"

using namespace engine;

namespace {

struct SweepFixture : ::testing::Test {
    Engine e;
    ObjectPool* pool = nullptr;
    MoneyManager* counter = nullptr;
    Camera* cam = nullptr;
    ActionButton* sweep = nullptr;
    void SetUp() override {
        Random::Seed(3);
        SceneObject* c = CreateObject("Main Camera");
        c->SetTag("MainCamera");
        c->transform().SetPosition({0, 0, -10});
        cam = c->AddComponent<Camera>();
        cam->orthographicSize = 10;
        pool = CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        counter = CreateObject("MoneyManager")->AddComponent<MoneyManager>();
        moneytemplates::Ensure();
        SceneObject* canvas = CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* s = CreateObject("Sweep", &canvas->transform());
        s->AddComponent<RectTransform>()->sizeDelta = {40, 40};
        s->AddComponent<Image>();
        sweep = s->AddComponent<ActionButton>();
        e.Step(1);
        counter->moneyTextPosition = {-8, 8};
    }
    // Brings a pooled pickup to the resting state in which it can be swept. The fall may shift it,
    // so after 30 frames both the body and the transform are put back at `at`; moving only one
    // could leave them disagreeing. Each call steps the whole engine, so pickups placed earlier
    // advance too.
    Money* Landed(Vec3 at) {
        SceneObject* o = pool->GetObject(moneytemplates::kMoney);
        o->transform().SetPosition(at);
        auto* m = o->GetComponent<Money>();
        m->StartFall();
        e.Step(30);  // lies still now
        m->GetComponent<Rigidbody2D>()->SetPosition({at.x, at.y});
        o->transform().SetPosition(at);
        return m;
    }
    // Input events take screen points, so a world position on the z = 0 plane is projected through
    // the fixture's camera.
    Vec2 Screen(Vec2 world) {
        const Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
};

TEST_F(SweepFixture, TheSweepIsNeverAnInterfaceTarget) {
    EXPECT_FALSE(sweep->GetComponent<Image>()->raycastTarget);
}

// b and c lie about 0.58 and 0.64 units from the pointer and far lies 4 units away, so the reach
// must fall between 0.64 and 4.
TEST_F(SweepFixture, AHeldPointerCollectsEveryPickupInReachOnceInTheFirstFrame) {
    Money* a = Landed({0, 0, 0});
    Money* b = Landed({0.5f, 0.3f, 0});
    Money* c = Landed({-0.4f, -0.5f, 0});
    Money* far = Landed({4, 0, 0});
    e.Step(1);
    Input::feed()->MouseDown(Screen({0, 0}));
    e.Step(1);
    EXPECT_TRUE(a->isCollected());
    EXPECT_TRUE(b->isCollected());
    EXPECT_TRUE(c->isCollected());
    EXPECT_FALSE(far->isCollected());
    e.Step(120);  // still held: nothing counts twice
    // The counter starts at 100 and each pickup adds 50: 250 here, and 300 once the far one is
    // swept. A second credit for a pickup would show as a higher total.
    EXPECT_EQ(counter->AmountOfMoney(), 100 + 3 * 50);
    // Sweeping on to the far one while held collects it too.
    Input::feed()->MouseMove(Screen({4, 0}));
    e.Step(60);
    EXPECT_TRUE(far->isCollected());
    EXPECT_EQ(counter->AmountOfMoney(), 100 + 4 * 50);
    Input::feed()->MouseUp(Screen({4, 0}));
    e.Step(1);
}

TEST_F(SweepFixture, PickupsStillPoppingOutCannotBeSwept) {
    SceneObject* o = pool->GetObject(moneytemplates::kMoney);
    o->transform().SetPosition({0, 0, 0});
    auto* m = o->GetComponent<Money>();
    m->StartFall();
    // The pickup is at the very centre of the search, so distance cannot exclude it; only its
    // unfinished fall can.
    EXPECT_EQ(sweep->SearchInRange({0, 0}, 5), 0);
    EXPECT_FALSE(m->isCollected());
}

TEST_F(SweepFixture, AFingerSweepsLikeTheMouseAndCountsOnce) {
    Money* a = Landed({1, 1, 0});
    Input::feed()->TouchDown(0, Screen({1, 1}));
    e.Step(1);
    EXPECT_TRUE(a->isCollected());
    e.Step(90);
    EXPECT_EQ(counter->AmountOfMoney(), 150);
    Input::feed()->TouchUp(0, Screen({1, 1}));
    e.Step(1);
}

TEST(AnimatorOfUI, FlipsOneSpritePerIntervalAndKeepsTheRemainder) {
    Engine e;
    SceneObject* o = CreateObject("Flip");
    auto* a = o->AddComponent<AnimatorOfUI>();
    a->animationSprites = {"Icon_Star", "Icon_StarEmpty", "Icon_Lock", "Icon_Home"};
    a->Advance(0.05f);
    EXPECT_EQ(a->currentSpriteIndex, 1);
    a->Advance(0.05f);
    a->Advance(0.05f);
    a->Advance(0.05f);
    EXPECT_EQ(a->currentSpriteIndex, 0);
    // 0.12 s holds two intervals of 0.05 s, yet one call flips one sprite and keeps 0.12 - 0.05 =
    // 0.07 s for the next.
    a->Advance(0.12f);
    EXPECT_EQ(a->currentSpriteIndex, 1);
    EXPECT_NEAR(a->swicthSpriteTimer, 0.07f, 1e-5);
}

TEST(AnimatorOfUI, WithoutFramesOrInOnceModeNothingHappens) {
    Engine e;
    SceneObject* o = CreateObject("Flip");
    auto* a = o->AddComponent<AnimatorOfUI>();
    a->Advance(1);
    EXPECT_EQ(a->currentSpriteIndex, 0);
    a->animationSprites = {"Icon_Star", "Icon_Lock"};
    a->playMode = AnimationPlayMode::Once;
    a->Advance(1);
    EXPECT_EQ(a->currentSpriteIndex, 0);
    a->playMode = AnimationPlayMode::Loop;
    // With two sprites a single flip would show as index 1, so 0 means that a zero interval stops
    // the animation instead of flipping on each call.
    a->animationInterval = 0;
    a->Advance(1);
    EXPECT_EQ(a->currentSpriteIndex, 0);
}

TEST(SliderValueDisplay, RoundsHalvesToEvenInEveryMode) {
    struct Case {
        float v;
        DisplayType type;
        const char* want;
    };
    // Values such as 0.125, 0.375 and 2.5 are exact in binary, so they are true ties: 0.125 goes
    // down to 0.12 and 0.375 up to 0.38, both to an even last digit. Other rows check that
    // trailing zeros are cut and that a tiny negative value loses its sign.
    const Case cases[] = {
        {0.5f, DisplayType::Percentage, "50%"}, {0.004f, DisplayType::Percentage, "0%"},
        {0.125f, DisplayType::Float, "0.12"},   {0.375f, DisplayType::Float, "0.38"},
        {0.75f, DisplayType::Float, "0.75"},    {1.f, DisplayType::Float, "1"},
        {0.f, DisplayType::Float, "0"},         {2.5f, DisplayType::Int, "2"},
        {3.5f, DisplayType::Int, "4"},          {0.125f, DisplayType::Percentage, "12%"},
        {-0.001f, DisplayType::Float, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SliderValueDisplay::Format(c.v, c.type), c.want)
            << c.v << " mode " << static_cast<int>(c.type);
    EXPECT_EQ(SliderValueDisplay::Format(1, static_cast<DisplayType>(9)), "");
}

TEST(Pulses, FadesAndBreathingFollowTheirPeriods) {
    EXPECT_FLOAT_EQ(FadeText::AlphaAt(0), 0);
    EXPECT_FLOAT_EQ(FadeText::AlphaAt(1), 1);
    EXPECT_FLOAT_EQ(FadeText::AlphaAt(2), 0);
    // The bounds are sampled every 0.05 s over 3 s; the scale gets 1e-6 of room for float
    // rounding.
    for (float t = 0; t < 3; t += 0.05f) {
        EXPECT_GE(FadeImage::AlphaAt(t), 0.5f);
        EXPECT_LE(FadeImage::AlphaAt(t), 1.f);
        EXPECT_GE(WarpSprite::ScaleAt(t), 0.9f - 1e-6f);
        EXPECT_LE(WarpSprite::ScaleAt(t), 1.f + 1e-6f);
    }
    EXPECT_FLOAT_EQ(FadeImage::AlphaAt(0.5f), 1);
}

TEST(Markers, AreFoundByTheirPresence) {
    Engine e;
    SceneObject* o = CreateObject("Walker");
    EXPECT_FALSE(HasMark<Mark_Disable_Track>(*o));
    o->AddComponent<Mark_Disable_Track>();
    EXPECT_TRUE(HasMark<Mark_Disable_Track>(*o));
    // A mark of one type does not answer for another.
    EXPECT_FALSE(HasMark<HasBGM>(*o));
}

}  // namespace
