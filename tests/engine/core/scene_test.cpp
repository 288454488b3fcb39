/*
 * Checks how scenes are registered, loaded and switched. A test registers a loader function under
 * a name, asks for that scene directly or in the background, and runs frames, since the switch
 * happens at the end of one. Handles, logs and the active scene's name then show what was removed,
 * kept or started.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "tests/engine/core/test_components.h"

using namespace engine;

TEST(Scenes, LoadReplacesSceneObjectsAndKeepsPersistentOnes) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine e;
    e.scenes().Register("b", [&](Scene& s) {
        auto* r = s.CreateObject("fromB")->AddComponent<coretest::Recorder>();
        // Set after the component is added, yet the log still gets create, awake and enable under
        // tag b. Callbacks of a scene being loaded therefore wait until it goes live.
        r->log = &log;
        r->tag = "b";
        return true;
    });
    SceneObject* temp = CreateObject("temp");
    SceneObject* keep = CreateObject("keep");
    DontDestroyOnLoad(keep);
    Handle<SceneObject> ht(temp), hk(keep);
    e.scenes().LoadScene("b");
    EXPECT_TRUE(ht) << "the switch happens at the end of the frame";
    e.Frame(1.f / 60);
    EXPECT_FALSE(ht);
    EXPECT_TRUE(hk);
    // No start or update yet, as the scene went live only at the end of this frame.
    EXPECT_EQ(log, (std::vector<std::string>{"b:create", "b:awake", "b:enable"}));
    EXPECT_EQ(e.scenes().activeScene()->name(), "b");
    EXPECT_NE(FindObject("fromB"), nullptr);
}

TEST(Scenes, BackgroundLoadHoldsAtPointNineUntilAllowed) {
    Engine e;
    e.scenes().Register("big", [](Scene& s) {
        s.CreateObject("thing");
        return true;
    });
    AsyncOperation* op = e.scenes().LoadSceneAsync("big");
    ASSERT_NE(op, nullptr);
    // Has to be set before frames run, or the scene would go live as soon as it is ready.
    op->allowSceneActivation = false;
    EXPECT_EQ(e.scenes().LoadSceneAsync("big"), nullptr) << "a second request while loading is ignored";
    e.Step(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(e.scenes().activeScene()->name(), "big");
    op->allowSceneActivation = true;
    e.Frame(1.f / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(e.scenes().activeScene()->name(), "big");
}

TEST(Scenes, BackgroundLoadRunsWhilePaused) {
    Engine e;
    e.scenes().Register("x", [](Scene&) { return true; });
    Time::SetTimeScale(0);
    AsyncOperation* op = e.scenes().LoadSceneAsync("x");
    // Loading moves on with frames and not with game time, so a scale of 0 does not hold it.
    e.Step(3);
    EXPECT_TRUE(op->isDone());
}

TEST(Scenes, UnknownSceneIsRefused) {
    Engine e;
    EXPECT_FALSE(e.scenes().LoadScene("nowhere"));
    EXPECT_EQ(e.scenes().LoadSceneAsync("nowhere"), nullptr);
}

namespace {
class MovesItselfOut : public engine::Component {
public:
    int awakes = 0;
    // Takes the object out of its scene from inside a callback, so the scene loses a root while it
    // is going live.
    void OnCreate() override { DontDestroyOnLoad(&gameObject()); }
    void Awake() override { ++awakes; }
};
}  // namespace

TEST(Scenes, ARootThatBecomesPersistentWhileItsSceneGoesLiveSkipsNoOne) {
    Engine e;
    MovesItselfOut* mover = nullptr;
    coretest::Recorder* after = nullptr;
    e.scenes().Register("menu", [&](Scene& s) {
        mover = s.CreateObject("manager")->AddComponent<MovesItselfOut>();
        after = s.CreateObject("next")->AddComponent<coretest::Recorder>();
        return true;
    });
    e.scenes().LoadScene("menu");
    e.Frame(1.f / 60);
    // Exactly one awake: the move must neither skip the object nor wake it again in its new scene.
    EXPECT_EQ(mover->awakes, 1);
    EXPECT_TRUE(mover->gameObject().activeInHierarchy());
    EXPECT_EQ(mover->gameObject().scene(), e.scenes().persistentScene());
    // This root came right after the one that moved away, so a walk by index over the shrinking
    // list would have missed it.
    EXPECT_TRUE(after->gameObject().activeInHierarchy());
}
