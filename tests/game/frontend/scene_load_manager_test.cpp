/*
 * Tests how the loader covers a scene change: the view comes up, a cover fades in, a slider
 * follows a curve for a second, the scene switches underneath and the view hides again. The
 * fixture registers tiny scenes that build at once, plus one whose builder fails, so the timing
 * comes from the loader and not from real work. Tests start a change, step frames by hand and
 * watch the slider, the cover and the active scene. The last test covers the button component that
 * asks the loader for a change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/resources/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/frontend/scene_load_manager.h"
#include "game/frontend/scene_loader.h"
#include "game/sound/sound_manager.h"
#include "tests/game/frontend/frontend_test_support.h"

using fetest::FrontWorld;

namespace {

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.e->scenes().Register("Start", [](engine::Scene& s) {
            s.CreateObject("StartThing");
            return true;
        });
        w.e->scenes().Register("Target", [](engine::Scene& s) {
            s.CreateObject("TargetThing");
            return true;
        });
        // A builder that returns false stands for a scene that is known by name but cannot be
        // built.
        w.e->scenes().Register("Broken", [](engine::Scene&) { return false; });
        w.Open("Start");
        engine::SceneObject* o = engine::Templates::Instantiate("SceneLoadManager");
        ASSERT_NE(o, nullptr);
        loader = SceneLoadManager::Instance();
        ASSERT_NE(loader, nullptr);
        w.Step(1);
    }

    bool ViewShown() const { return loader->loadingVew && loader->loadingVew->activeSelf(); }
    float Slider() const { return loader->slider->value; }
    float CoverAlpha() const { return loader->image->color.a; }

    // Steps until the view is hidden again; returns the frames taken.
    int RunToEnd(std::vector<float>* sliderTrace = nullptr) {
        // The cap of 2000 frames turns a change that never ends into a failed expectation instead
        // of a hang.
        int frames = 0;
        while (loader->isLoading() && frames < 2000) {
            w.Step(1);
            ++frames;
            if (sliderTrace) sliderTrace->push_back(Slider());
        }
        return frames;
    }

    FrontWorld w;
    SceneLoadManager* loader = nullptr;
};

}  // namespace

TEST_F(SceneLoadTest, TheLoaderIsPersistentHiddenAtRestAndUnique) {
    EXPECT_EQ(loader->gameObject().scene(), w.e->scenes().persistentScene());
    EXPECT_FALSE(ViewShown());
    EXPECT_FLOAT_EQ(Slider(), 0);
    engine::Templates::Instantiate("SceneLoadManager");
    // The extra copy needs a frame to remove itself, and Instance must still be the first one
    // after it.
    w.Step(1);
    EXPECT_EQ(SceneLoadManager::Instance(), loader) << "a later copy removes itself";
}

TEST_F(SceneLoadTest, AnInstantSceneStillShowsTheSliderRunningForASecond) {
    ASSERT_TRUE(loader->LoadToTargetScene("Target"));
    EXPECT_TRUE(ViewShown());
    EXPECT_FALSE(loader->IsLoadCompleted());
    const double start = engine::Time::unscaledTime();
    // A negative value means the switch has not been seen yet, so just the first frame in the new
    // scene is recorded.
    double switchedAt = -1;
    std::vector<float> trace;
    while (loader->isLoading() && trace.size() < 2000) {
        w.Step(1);
        trace.push_back(Slider());
        if (switchedAt < 0 && w.ActiveScene() == "Target") {
            switchedAt = engine::Time::unscaledTime() - start;
            EXPECT_TRUE(ViewShown()) << "the new scene starts under the cover";
        }
    }
    const double total = engine::Time::unscaledTime() - start;
    EXPECT_FALSE(ViewShown());
    EXPECT_EQ(w.ActiveScene(), "Target");
    EXPECT_TRUE(std::is_sorted(trace.begin(), trace.end())) << "the slider never runs back";
    EXPECT_FLOAT_EQ(trace.back(), 1);
    // Fade 0.5 s at speed 2, then the second of the curve, then the 0.5 s hold.
    EXPECT_GE(switchedAt, 0.5 + 1.0 - 0.05);
    EXPECT_NEAR(total, 0.5 + 1.0 + 0.5, 0.1);
    // Half-way through its second the slider shows the curve, not the real progress.
    const size_t mid = static_cast<size_t>((0.5 + 0.5) * 60);
    EXPECT_NEAR(trace[mid], loader->curve1.Evaluate(0.5f), 0.05f);
}

TEST_F(SceneLoadTest, TheFadeIsSeenOnTheFirstChangeOnly) {
    ASSERT_TRUE(loader->LoadToTargetScene("Target"));
    // Six frames are 0.1 s, about a fifth of the half-second fade, so the cover must be partly
    // visible but not yet opaque.
    w.Step(6);
    EXPECT_GT(CoverAlpha(), 0.05f);
    EXPECT_LT(CoverAlpha(), 1.f);
    RunToEnd();
    ASSERT_TRUE(loader->LoadToTargetScene("Start"));
    // One frame is enough here, since the cover kept its full alpha from the first change.
    w.Step(1);
    EXPECT_FLOAT_EQ(CoverAlpha(), 1) << "an opaque cover stays opaque at once";
    RunToEnd();
    EXPECT_EQ(w.ActiveScene(), "Start");
}

TEST_F(SceneLoadTest, ASecondRequestWhileOneRunsIsIgnored) {
    ASSERT_TRUE(loader->LoadToTargetScene("Target"));
    w.Step(10);
    EXPECT_FALSE(loader->LoadToTargetScene("Start"));
    EXPECT_EQ(loader->targetScene(), "Target");
    RunToEnd();
    EXPECT_EQ(w.ActiveScene(), "Target");
    // 120 frames are two seconds, long enough for a whole change, so a request that had been
    // queued would show by now.
    w.Step(120);
    EXPECT_EQ(w.ActiveScene(), "Target") << "the refused change never happens later";
}

TEST_F(SceneLoadTest, UnknownAndUnbuildableScenesNeverLeaveTheCoverUp) {
    // An unregistered name is refused at once, whereas "Broken" is accepted and fails later, when
    // it is built. In that case the old scene must stay active.
    EXPECT_FALSE(loader->LoadToTargetScene("NoSuchScene"));
    EXPECT_FALSE(ViewShown());
    EXPECT_FALSE(loader->isLoading());

    ASSERT_TRUE(loader->LoadToTargetScene("Broken"));
    RunToEnd();
    EXPECT_FALSE(ViewShown());
    EXPECT_EQ(w.ActiveScene(), "Start");
    ASSERT_TRUE(loader->LoadToTargetScene("Target")) << "the loader works again afterwards";
    RunToEnd();
    EXPECT_EQ(w.ActiveScene(), "Target");
}

TEST_F(SceneLoadTest, AChangeAskedForWhilePausedFinishes) {
    // With the time scale at 0, scaled time stands still. The change can end only if the loader
    // counts unscaled time; otherwise RunToEnd would run into its cap.
    engine::Time::SetTimeScale(0);
    ASSERT_TRUE(loader->LoadToTargetScene("Target"));
    const int frames = RunToEnd();
    EXPECT_LT(frames, 200);
    EXPECT_EQ(w.ActiveScene(), "Target");
    EXPECT_FALSE(ViewShown());
}

TEST_F(SceneLoadTest, ACurveThatEndsBelowOneStillCompletesAfterItsSecond) {
    // The curve stays at 0.4, so waiting for the slider to reach 1 would never end; the elapsed
    // second has to finish the change.
    loader->curve1 = engine::AnimationCurve::Constant(0, 1, 0.4f);
    ASSERT_TRUE(loader->LoadToTargetScene("Target"));
    std::vector<float> trace;
    const int frames = RunToEnd(&trace);
    EXPECT_LT(frames, 200);
    EXPECT_EQ(w.ActiveScene(), "Target");
    // An exact match works because the constant curve hands back the very value it was given.
    EXPECT_NE(std::find(trace.begin(), trace.end(), 0.4f), trace.end());
}

TEST_F(SceneLoadTest, FlowManagersReportReadiness) {
    // Set to true beforehand, so that the false read below proves the flag was cleared by the new
    // request.
    loader->SetIsLoadCompleted(true);
    ASSERT_TRUE(loader->LoadToTargetScene("Target"));
    EXPECT_FALSE(loader->IsLoadCompleted()) << "cleared when a change begins";
}

TEST(SceneLoader, AButtonGoesToItsSceneAndDoesNothingWithoutALoader) {
    FrontWorld w;
    w.e->scenes().Register("Menu", [](engine::Scene& s) {
        engine::SceneObject* b = s.CreateObject("Go");
        b->AddComponent<engine::Button>();
        b->AddComponent<SceneLoader>()->sceneName = "Elsewhere";
        return true;
    });
    w.e->scenes().Register("Elsewhere", [](engine::Scene&) { return true; });
    w.Open("Menu");
    auto* go = w.Find("Go")->GetComponent<engine::Button>();
    // Invokes the click handler directly, so the scene needs no canvas or pointer position.
    go->onClick.Invoke();
    w.Step(120);
    EXPECT_EQ(w.ActiveScene(), "Menu") << "no loader: nothing happens";

    engine::Templates::Instantiate("SceneLoadManager");
    engine::Templates::Instantiate("SoundManager");
    // One frame lets the new managers start before the button uses them.
    w.Step(1);
    w.recorder().ClearRecords();
    go->onClick.Invoke();
    EXPECT_EQ(w.PlaysOf("按钮点击"), 1u);
    EXPECT_TRUE(w.WaitForSceneChange());
    EXPECT_EQ(w.ActiveScene(), "Elsewhere");
}
