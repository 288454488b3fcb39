/*
 * Drives the chapter carousel scene with injected pointer and key input and checks where it comes
 * to rest, which chapters are unlocked and when a level scene may be loaded. The fixture passes
 * through the home menu, opens the carousel and keeps a raw pointer to its manager, whose public
 * fields the tests read and sometimes change. Unlocking follows playerData.gameLevel, so tests
 * that change it open the scene again and fetch the manager anew. The last test does without the
 * fixture and runs a manager with nothing wired to it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/render/light2d.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/data/data_manager.h"
#include "game/frontend/scene_load_manager.h"
#include "game/frontend/select_game_scene_manager.h"
#include "tests/game/frontend/frontend_test_support.h"

using DataManagement::DataManager;
using fetest::FrontWorld;

namespace {

class CarouselTest : public ::testing::Test {
protected:
    void SetUp() override { Enter(); }
    // The home menu comes first because opening it makes the persistent managers, DataManager
    // among them. A failed ASSERT here counts as a fatal failure during SetUp, so googletest skips
    // the test body and m is not used while null.
    void Enter() {
        w.Open("GameScene_Home");
        if (w.Shown("Canvas/Notices")) w.Click("Canvas/Notices/Confirm");
        w.Open("GameScene_SL");
        m = SelectGameSceneManager::Instance();
        ASSERT_NE(m, nullptr);
        w.Step(2);
    }
    float X() const { return m->contentPanal->GetAnchoredPosition().x; }
    bool Shown(const std::string& path) const { return w.Shown(path); }
    float PictureScaleY(int i) const {
        return m->itemImages[static_cast<size_t>(i)]->transform().localScale().y;
    }
    bool LockShown(int i) const {
        // The lock is found by its place as the second child of the picture, so reordering those
        // children in the scene breaks this check.
        return m->itemImages[static_cast<size_t>(i)]->transform().GetChild(1)->gameObject().activeSelf();
    }
    // Returns at once if the carousel already rests. A failed ASSERT ends this helper but not the
    // calling test, which is why callers go on to check the index themselves.
    void StepUntilRest(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !m->isSnapped; ++i)
            w.Step(1);
        ASSERT_TRUE(m->isSnapped);
    }
    // A slow drag with the content following the pointer; returns with the pointer released.
    void SlowDrag(float dx) {
        const engine::Vec2 from{640, 420};
        w.Drag(from, {from.x + dx, from.y}, 90);
    }

    FrontWorld w;
    SelectGameSceneManager* m = nullptr;
};

}  // namespace

TEST_F(CarouselTest, RestsOnTheFirstChapterWithItsLightFadingUp) {
    EXPECT_TRUE(m->isSnapped);
    EXPECT_EQ(m->currentItemIndex, 0);
    EXPECT_EQ(m->ChapterCount(), 7);
    EXPECT_TRUE(Shown("Canvas/Open"));
    EXPECT_TRUE(Shown("Canvas/Intros/Intro1"));
    EXPECT_FALSE(Shown("Canvas/Intros/Intro2"));
    EXPECT_TRUE(Shown("Views/View1"));
    EXPECT_FALSE(Shown("Views/View2"));
    EXPECT_FLOAT_EQ(PictureScaleY(0), 1);
    EXPECT_FLOAT_EQ(PictureScaleY(1), 0.8f);
    EXPECT_FALSE(LockShown(0));
    for (int i = 1; i < 7; ++i)
        EXPECT_TRUE(LockShown(i)) << i;
    EXPECT_GE(w.PlaysOf("翻书音效"), 1u);

    engine::Light2D* light = m->lightSource.Get();
    ASSERT_NE(light, nullptr);
    // Four frames have run since the scene was opened, two in Open and two in Enter. After 27 more
    // the light is near half, and after another 40 it has reached 1 and the fade flag is cleared.
    EXPECT_LT(light->intensity, 0.2f);
    w.Step(27);
    EXPECT_NEAR(light->intensity, 0.5f, 0.06f);
    w.Step(40);
    EXPECT_FLOAT_EQ(light->intensity, 1);
    EXPECT_FALSE(m->isChangeLightIntensity);
}

TEST_F(CarouselTest, TheNearestChapterGoesToTheEvenIndexOnHalves) {
    const float step = m->EntryStep();
    ASSERT_GT(step, 0);
    struct Case {
        float steps;
        int index;
    };
    // The content moves left as the index grows, hence the minus sign below. Steps of 1.5 and 2.5
    // both give 2, while 2.51 is past the half and gives 3; -1 and 100 are clamped to the ends, 0
    // and 6.
    for (const Case& c : {Case{0, 0}, Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{2.51f, 3},
                          Case{-1, 0}, Case{100, 6}, Case{5.49f, 5}})
        EXPECT_EQ(m->NearestIndex(-c.steps * step), c.index) << c.steps;
    EXPECT_EQ(m->NearestIndex(std::nanf("")), 0);
}

TEST_F(CarouselTest, AFlickHidesTheOpenButtonUntilTheCarouselRestsExactly) {
    engine::InputFeed* feed = engine::Input::feed();
    // Queues the flick without running it and returns the frame of the release, so the loop can
    // look at the button after each frame. FrontWorld::Drag would run through the whole gesture
    // before returning.
    const int release = feed->Drag({1000, 420}, {200, 420}, 4);
    bool hiddenWhileMoving = false;
    for (int i = 0; i < release + 6; ++i) {
        w.Step(1);
        if (!Shown("Canvas/Open") && !m->isSnapped) hiddenWhileMoving = true;
    }
    EXPECT_TRUE(hiddenWhileMoving);
    EXPECT_GT(std::fabs(m->scrollRect->velocity.x), m->stopSpeed) << "still flying after the release";
    StepUntilRest();
    EXPECT_FLOAT_EQ(X(), m->RestPosition(m->currentItemIndex));
    EXPECT_GT(m->currentItemIndex, 0);
    // The chapter a flick lands on is not fixed here, so the button is compared with the lock
    // state of whichever one it is.
    EXPECT_EQ(Shown("Canvas/Open"), m->IsUnlocked(m->currentItemIndex));
    w.Step(30);
    EXPECT_FLOAT_EQ(X(), m->RestPosition(m->currentItemIndex)) << "no drift once at rest";
}

TEST_F(CarouselTest, ALockedChapterCanNeverBeOpened) {
    SlowDrag(-m->EntryStep());
    StepUntilRest();
    ASSERT_EQ(m->currentItemIndex, 1);
    EXPECT_FALSE(m->IsUnlocked(1));
    EXPECT_FALSE(Shown("Canvas/Open"));
    // Called directly, past the hidden button, so the refusal has to come from the method itself.
    m->LoadSelectLevelScene();
    EXPECT_FALSE(SceneLoadManager::Instance()->isLoading());

    // Rest on the open chapter, then hold the carousel over the locked one: the button the
    // player saw a moment ago no longer opens anything.
    SlowDrag(m->EntryStep());
    StepUntilRest();
    ASSERT_EQ(m->currentItemIndex, 0);
    engine::InputFeed* feed = engine::Input::feed();
    feed->MouseDown({640, 420});
    // Sixty moves of a sixtieth of a step each, with no release queued: the 64 frames below end
    // with the button still held and the content one step along, where the current index is
    // already 1.
    for (int i = 1; i <= 60; ++i)
        feed->MouseMove({640 - i * m->EntryStep() / 60.f, 420}, i);
    w.Step(64);
    EXPECT_EQ(m->currentItemIndex, 1);
    m->LoadSelectLevelScene();
    EXPECT_FALSE(SceneLoadManager::Instance()->isLoading());
    feed->MouseUp({640 - m->EntryStep(), 420});
    w.Step(2);
}

TEST_F(CarouselTest, WinningTheTenthDayOpensTheNextChapter) {
    // With ten days won the next day to play is 11, which opens index 1 but not index 2. It is set
    // before the scene is opened again so that the new carousel shows its locks accordingly.
    DataManager::Instance()->playerData.gameLevel[0] = 11;
    w.Open("GameScene_SL");
    m = SelectGameSceneManager::Instance();
    w.Step(2);
    EXPECT_FALSE(LockShown(1));
    EXPECT_TRUE(LockShown(2));
    w.Press(engine::Key::RightArrow);
    StepUntilRest();
    EXPECT_EQ(m->currentItemIndex, 1);
    EXPECT_TRUE(Shown("Canvas/Open"));
    w.Click("Canvas/Open");
    EXPECT_TRUE(w.WaitForSceneChange());
    EXPECT_EQ(w.ActiveScene(), "GameScene_2");
}

TEST_F(CarouselTest, TheModesStillToComeStayLocked) {
    DataManager::Instance()->playerData.gameLevel = {11, 11, 11, 11};
    w.Open("GameScene_SL");
    m = SelectGameSceneManager::Instance();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(m->IsUnlocked(i)) << i;
    for (int i = 4; i < 7; ++i)
        EXPECT_FALSE(m->IsUnlocked(i)) << i;
    // Indexes on either side of the seven chapters count as locked, so a caller need not check the
    // range first.
    EXPECT_FALSE(m->IsUnlocked(7));
    EXPECT_FALSE(m->IsUnlocked(-1));
}

TEST_F(CarouselTest, ListsOfDifferentLengthsUseTheShortest) {
    // Shortens one list while the pictures stay at seven. The count drops to 6, the far end clamps
    // to 5, and index 6 is refused although it still has a picture.
    m->scenesName.pop_back();
    EXPECT_EQ(m->ChapterCount(), 6);
    EXPECT_EQ(m->NearestIndex(-100 * m->EntryStep()), 5);
    EXPECT_FALSE(m->IsUnlocked(6));
}

TEST_F(CarouselTest, EscGoesBackToTheHomeMenu) {
    w.Press(engine::Key::Escape);
    EXPECT_TRUE(w.WaitForSceneChange());
    EXPECT_EQ(w.ActiveScene(), "GameScene_Home");
}

TEST(CarouselBare, AZeroEntryStepNeverDivides) {
    FrontWorld w;
    w.e->scenes().Register("Bare", [](engine::Scene& s) {
        // No content, pictures or scene names are assigned, so the step between entries is 0 and
        // -500 must give index 0 without being divided by it.
        s.CreateObject("M")->AddComponent<SelectGameSceneManager>();
        return true;
    });
    w.Open("Bare");
    SelectGameSceneManager* m = SelectGameSceneManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->EntryStep(), 0);
    EXPECT_EQ(m->NearestIndex(-500), 0);
    w.Step(5);
    // These calls have no expectation of their own; the test passes if they and the following
    // frames run without the missing references being used.
    m->LoadSelectLevelScene();
    m->Nudge(1);
    w.Step(2);
}
