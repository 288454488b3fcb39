/*
 * Checks coroutines that a component starts and the engine resumes. The Waiter component's
 * routines raise counters on either side of their waits, so a test can start one, step frames and
 * tell from the counters how far it got. Waits on game time, real time, frames, fixed steps,
 * conditions and child routines are covered, as are the ways a routine ends early: by name, by
 * handle, all at once, or through its object.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

using namespace engine;

namespace {
constexpr float kDt = 1.f / 60;

class Waiter : public Component {
public:
    // Shared by the routines of one Waiter, so a test that runs two of them on one component has
    // to work out which one counted.
    int resumed = 0;
    int steps = 0;
    uint64_t resumedFrame = 0;
    Routine WaitGame(double s) {
        // Raised before the wait, to show that the body runs up to its first wait as soon as it is
        // started.
        ++steps;
        co_await Wait(s);
        ++resumed;
        resumedFrame = Time::frameCount();
    }
    Routine WaitReal(double s) {
        co_await WaitRealtime(s);
        ++resumed;
        resumedFrame = Time::frameCount();
    }
    Routine Frames() {
        // Never ends by itself, so it goes on counting until something stops it.
        for (;;) {
            co_await NextFrame();
            ++resumed;
        }
    }
    Routine Fixed() {
        for (;;) {
            co_await NextFixedStep();
            ++resumed;
        }
    }
    Routine UntilFlag(bool* flag) {
        co_await Until([flag] { return *flag; });
        ++resumed;
    }
    Routine StopsEverything() {
        co_await NextFrame();
        StopAllRoutines();
        ++resumed;  // the running routine finishes its step, then ends
        co_await NextFrame();
        ++resumed;  // never reached
    }
    Routine Child() {
        co_await Wait(0.5);
        // Counted in steps so that the child's end can be told apart from the parent's, which goes
        // to resumed.
        ++steps;
    }
    Routine Parent() {
        co_await Child();
        ++resumed;
    }
};

Waiter* Make() { return CreateObject("w")->AddComponent<Waiter>(); }

// Runs frames until the routine has resumed and gives the frame in which that happened, or 0 if
// the limit was reached first.
uint64_t FramesUntilResumed(Engine& e, Waiter* w, int limit) {
    for (int i = 0; i < limit && !w->resumed; ++i) e.Frame(kDt);
    return w->resumed ? w->resumedFrame : 0;
}
}  // namespace

TEST(Routines, RunAtOnceUpToTheFirstWait) {
    Engine e;
    Waiter* w = Make();
    w->StartRoutine(w->WaitGame(1));
    EXPECT_EQ(w->steps, 1);
    EXPECT_EQ(w->resumed, 0);
}

struct ScaleCase {
    float scale;
    uint64_t expectedFrame;  // 0 = never within the limit
};
// GoogleTest prints a parameter with this function in its messages. It is found through the type,
// so it has to stay in the same namespace as ScaleCase.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << "scale " << c.scale; }
class WaitAtScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(WaitAtScale, GameSecondsFollowTheTimeScale) {
    Engine e;
    Time::SetTimeScale(GetParam().scale);
    Waiter* w = Make();
    w->StartRoutine(w->WaitGame(2));
    uint64_t f = FramesUntilResumed(e, w, 400);
    if (GetParam().expectedFrame == 0) {
        EXPECT_EQ(f, 0u);
    } else {
        // Two game seconds at 60 frames a second take 120 frames at scale 1 and 60 at scale 2. One
        // frame of slack allows for rounding in the summed time.
        EXPECT_NEAR(static_cast<double>(f), static_cast<double>(GetParam().expectedFrame), 1.0);
    }
}
INSTANTIATE_TEST_SUITE_P(Scales, WaitAtScale,
                         ::testing::Values(ScaleCase{1.f, 120}, ScaleCase{2.f, 60}, ScaleCase{0.f, 0}));

TEST(Routines, RealtimeWaitIgnoresPause) {
    Engine e;
    Time::SetTimeScale(0);
    Waiter* w = Make();
    w->StartRoutine(w->WaitReal(1));
    EXPECT_NEAR(static_cast<double>(FramesUntilResumed(e, w, 200)), 60.0, 1.0);
}

TEST(Routines, NextFrameRunsWhilePausedButFixedStepsDoNot) {
    Engine e;
    Time::SetTimeScale(0);
    Waiter* a = Make();
    Waiter* b = Make();
    a->StartRoutine(a->Frames());
    b->StartRoutine(b->Fixed());
    e.Step(5);
    // Starting the routine only took it to its first wait, so five frames give exactly five
    // resumes.
    EXPECT_EQ(a->resumed, 5);
    EXPECT_EQ(b->resumed, 0);
    Time::SetTimeScale(1);
    e.Step(60);  // one second: 50 fixed steps
    EXPECT_NEAR(b->resumed, 50, 1);
}

TEST(Routines, UntilIsCheckedEachFrame) {
    Engine e;
    bool flag = false;
    Waiter* w = Make();
    w->StartRoutine(w->UntilFlag(&flag));
    e.Step(3);
    EXPECT_EQ(w->resumed, 0);
    flag = true;
    e.Frame(kDt);
    EXPECT_EQ(w->resumed, 1);
}

TEST(Routines, DeactivationStopsRoutinesAndTheyNeverResume) {
    Engine e;
    Waiter* w = Make();
    w->StartRoutine(w->Frames());
    e.Step(2);
    EXPECT_EQ(w->resumed, 2);
    w->gameObject().SetActive(false);
    w->gameObject().SetActive(true);
    e.Step(3);
    EXPECT_EQ(w->resumed, 2);
    // Nothing is left in the scheduler, so the routine was ended and not just held back while the
    // object was inactive.
    EXPECT_EQ(e.scheduler().runningCount(), 0u);
}

TEST(Routines, DestroyedOwnerIsNeverResumed) {
    Engine e;
    Waiter* w = Make();
    w->StartRoutine(w->WaitGame(0.1));
    Destroy(&w->gameObject());
    // 20 frames are 0.333 s, well past the 0.1 s wait, so a wait left behind would have come due.
    e.Step(20);
    EXPECT_EQ(e.scheduler().runningCount(), 0u);
}

TEST(Routines, StopAllFromInsideARoutineIsSafe) {
    Engine e;
    Waiter* w = Make();
    w->StartRoutine(w->StopsEverything());
    w->StartRoutine(w->Frames());
    e.Step(4);
    // The count comes from StopsEverything: it was started first and stops Frames before that one
    // has resumed, and its own second wait never returns.
    EXPECT_EQ(w->resumed, 1);
    EXPECT_EQ(e.scheduler().runningCount(), 0u);
}

TEST(Routines, StopOneByName) {
    Engine e;
    Waiter* w = Make();
    w->StartRoutine("frames", w->Frames());
    auto other = w->StartRoutine(w->WaitGame(100));
    w->StopRoutine("frames");
    e.Step(3);
    EXPECT_EQ(w->resumed, 0);
    EXPECT_TRUE(other.IsRunning());
    w->StopRoutine(other);
    // Stopping through the handle shows at once, without a frame in between.
    EXPECT_FALSE(other.IsRunning());
}

TEST(Routines, AwaitingAChildResumesTheParentWhenItEnds) {
    Engine e;
    Waiter* w = Make();
    w->StartRoutine(w->Parent());
    // 29 frames are 0.483 s, so the child's half second is not over; two more frames end it and
    // let the parent go on.
    e.Step(29);
    EXPECT_EQ(w->resumed, 0);
    e.Step(2);
    EXPECT_EQ(w->steps, 1);
    EXPECT_EQ(w->resumed, 1);
}

TEST(Routines, RoutineOnInactiveObjectDoesNotStart) {
    Engine e;
    Waiter* w = Make();
    w->gameObject().SetActive(false);
    auto h = w->StartRoutine(w->Frames());
    EXPECT_FALSE(h.IsRunning());
}
