/*
 * Checks calls scheduled by method name on a component. The fixture holds an engine and one
 * Recorder whose log gains "r:ping" for each Ping, and tests schedule calls, step frames of 1/60 s
 * and count the pings.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "tests/engine/core/test_components.h"

using namespace engine;
using coretest::Recorder;

namespace {
struct Fixture {
    // Members are destroyed in reverse order, so this must stay declared above the engine.
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine e;
    Recorder* r;
    Fixture() {
        r = CreateObject("a")->AddComponent<Recorder>();
        r->log = &log;
        // Scheduled calls still run on a disabled component, so the pings get through.
        r->SetEnabled(false);  // keep the log to the pings
    }
    int pings() const { return static_cast<int>(std::count(log.begin(), log.end(), "r:ping")); }
};
}  // namespace

TEST(Invoke, CallsAfterTheDelayOnGameTime) {
    Fixture f;
    f.r->Invoke("Ping", 0.5f);
    EXPECT_TRUE(f.r->IsInvoking("Ping"));
    // 29 frames are 0.483 s and 31 are 0.517 s, so the checks fall on either side of the delay.
    f.e.Step(29);
    EXPECT_EQ(f.pings(), 0);
    f.e.Step(2);
    EXPECT_EQ(f.pings(), 1);
    EXPECT_FALSE(f.r->IsInvoking("Ping"));
}

TEST(Invoke, SeveralPendingCallsOfOneNameAllRun) {
    Fixture f;
    f.r->Invoke("Ping", 0.1f);
    f.r->Invoke("Ping", 0.2f);
    f.r->Invoke("Ping", 0.3f);
    // The checks come at 0.133, 0.233 and 0.333 s, each just past one delay and short of the next.
    f.e.Step(8);
    EXPECT_EQ(f.pings(), 1);
    f.e.Step(6);
    EXPECT_EQ(f.pings(), 2);
    f.e.Step(6);
    EXPECT_EQ(f.pings(), 3);
}

TEST(Invoke, NothingFiresWhilePaused) {
    Fixture f;
    Time::SetTimeScale(0);
    f.r->Invoke("Ping", 0);
    f.r->InvokeRepeating("Ping", 0, 0.1f);
    f.e.Step(60);
    EXPECT_EQ(f.pings(), 0);
    Time::SetTimeScale(1);
    f.e.Frame(1.f / 60);
    // One ping comes from each call; the repeat is not due again for 0.1 s.
    EXPECT_EQ(f.pings(), 2);
}

TEST(Invoke, RepeatingRunsAtItsPeriodUntilCancelled) {
    Fixture f;
    f.r->InvokeRepeating("Ping", 0.5f, 0.25f);
    f.e.Step(60);  // 0.5, 0.75, 1.0
    EXPECT_EQ(f.pings(), 3);
    f.r->CancelInvoke("Ping");
    f.e.Step(60);
    EXPECT_EQ(f.pings(), 3);
}

TEST(Invoke, KeepsRunningWhileInactiveAndEndsWithTheObject) {
    Fixture f;
    f.r->InvokeRepeating("Ping", 0.1f, 0.1f);
    f.r->gameObject().SetActive(false);
    // 13 frames are 0.217 s, which covers the calls at 0.1 and 0.2 s.
    f.e.Step(13);
    EXPECT_EQ(f.pings(), 2);
    Destroy(&f.r->gameObject());
    f.e.Step(30);
    EXPECT_EQ(f.pings(), 2);
}

TEST(Invoke, CancelAllAndUnknownMethod) {
    Fixture f;
    f.r->Invoke("Ping", 0.1f);
    f.r->Invoke("NoSuchMethod", 0.1f);  // logged, ignored
    EXPECT_TRUE(f.r->IsInvoking());
    f.r->CancelInvoke();
    EXPECT_FALSE(f.r->IsInvoking());
    f.e.Step(20);
    EXPECT_EQ(f.pings(), 0);
}
