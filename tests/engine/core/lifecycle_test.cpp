/*
 * Checks which component callbacks run, in what order and when. Each callback test points a
 * Recorder at a log of "tag:callback" lines, drives the engine by activation, destruction or
 * frames, and compares the log. A component added to a live object has run its first callbacks
 * before the log is attached, and clearing the log separates the stages of a test. The other tests
 * watch a Handle to see when an object is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "tests/engine/core/test_components.h"

using namespace engine;
using coretest::Recorder;

namespace {
// Picks the log lines that contain one of the given words and keeps their order. The break stops a
// line that matches two words from being added twice.
std::vector<std::string> Only(const std::vector<std::string>& log, std::initializer_list<const char*> keep) {
    std::vector<std::string> out;
    for (auto& l : log)
        for (auto k : keep)
            if (l.find(k) != std::string::npos) {
                out.push_back(l);
                break;
            }
    return out;
}
}  // namespace

TEST(Lifecycle, CallbacksComeInOrder) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine e;
    SceneObject* o = CreateObject("a");
    auto* r = o->AddComponent<Recorder>();
    r->log = &log;  // set after creation: OnCreate, Awake and OnEnable already ran
    log.clear();
    e.Frame(1.f / 50);  // exactly one fixed step
    EXPECT_EQ(log, (std::vector<std::string>{"r:start", "r:fixed", "r:update", "r:late"}));
    log.clear();
    o->SetActive(false);
    o->SetActive(true);
    // Destruction waits for the frame, so the log below holds only the two lines from SetActive.
    Destroy(o);
    EXPECT_EQ(log, (std::vector<std::string>{"r:disable", "r:enable"}));
    log.clear();
    e.Frame(1.f / 50);
    // Filtered so that the test does not depend on whether updates still run in the object's last
    // frame.
    EXPECT_EQ(Only(log, {"destroy", "disable"}), (std::vector<std::string>{"r:disable", "r:destroy"}));
}

TEST(Lifecycle, InstantiateRunsCreateEvenWhenInactiveAndAwakeOnFirstActivation) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine e;
    SceneObject* proto = e.templateStore().CreateObject("proto");
    auto* pr = proto->AddComponent<Recorder>();
    // Instantiate carries this pointer over, so the copy below writes to the same log.
    pr->log = &log;
    proto->SetActive(false);
    EXPECT_TRUE(log.empty()) << "prototypes get no callbacks";
    SceneObject* copy = Instantiate(*proto);
    // Create runs during the copy although the object is inactive; awake and enable wait for the
    // first activation.
    EXPECT_EQ(log, (std::vector<std::string>{"r:create"}));
    EXPECT_FALSE(copy->activeInHierarchy());
    e.Step(2);
    EXPECT_EQ(log.size(), 1u) << "an inactive object gets no updates";
    copy->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r:create", "r:awake", "r:enable"}));
    copy->SetActive(false);
    copy->SetActive(true);
    // Awake belongs to the first activation only, so switching off and on again must not repeat
    // it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:awake"), 1);
}

TEST(Lifecycle, DisabledComponentGetsNoUpdatesAndStartWaitsForEnable) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine e;
    SceneObject* o = CreateObject("a");
    auto* r = o->AddComponent<Recorder>();
    r->log = &log;
    // Done before the first frame, so start has not run yet and is still owed when the component
    // is enabled.
    r->SetEnabled(false);
    log.clear();
    e.Step(3);
    EXPECT_TRUE(log.empty());
    r->SetEnabled(true);
    e.Frame(1.f / 60);
    EXPECT_EQ(Only(log, {"start", "enable"}), (std::vector<std::string>{"r:enable", "r:start"}));
}

TEST(Lifecycle, ChildrenFollowParentActivation) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine e;
    SceneObject* parent = CreateObject("p");
    SceneObject* child = CreateObject("c", &parent->transform());
    auto* r = child->AddComponent<Recorder>();
    r->log = &log;
    log.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The parent's switch changes the child's state in the hierarchy but not its own flag, which
    // is why the child comes back with the parent.
    EXPECT_TRUE(child->activeSelf());
    e.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"r:disable"}));
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Engine e;
    SceneObject* o = CreateObject("a");
    Handle<SceneObject> h(o);
    Destroy(o);
    EXPECT_TRUE(h) << "still there until the frame ends";
    // The mark is set at once, so code running later in the frame can tell that the object is on
    // its way out.
    EXPECT_TRUE(o->isDestroying());
    e.Frame(1.f / 60);
    EXPECT_FALSE(h);
}

TEST(Lifecycle, DelayedDestroyWaitsGameTime) {
    Engine e;
    Handle<SceneObject> h(CreateObject("a"));
    Destroy(h.Get(), 0.5f);
    // 29 frames are 0.483 s, just short of the delay; two more make 0.517 s.
    e.Step(29);
    EXPECT_TRUE(h);
    e.Step(2);
    EXPECT_FALSE(h);
}

TEST(Lifecycle, ApplicationQuitReachesLiveComponents) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine e;
    auto* r = CreateObject("a")->AddComponent<Recorder>();
    r->log = &log;
    // No frame runs in this test, so the callback has to come from Quit itself.
    e.Quit();
    EXPECT_EQ(log.back(), "r:quit");
}

TEST(Lifecycle, RemovedComponentIsGoneAfterTheFrame) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine e;
    SceneObject* o = CreateObject("a");
    auto* r = o->AddComponent<Recorder>();
    r->log = &log;
    o->RemoveComponent(r);
    // Removal is checked after a frame, by which time disable has run before destroy.
    e.Frame(1.f / 60);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Only(log, {"disable", "destroy"}), (std::vector<std::string>{"r:disable", "r:destroy"}));
}
