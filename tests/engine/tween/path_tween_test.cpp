/*
 * Checks the curve that path tweens follow and the life of a tween from its start to completion,
 * kill, pause or the loss of its object. The fixture owns an engine, and frames run by hand
 * through Frame or Step advance the tweens, so durations can be counted in frames of a sixtieth of
 * a second. Time scale is shared state, so the tests that change it set it back to 1. Completion
 * callbacks write to locals, which show whether and when a tween ended.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/tween/catmull_rom_path.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60;

// Samples 1001 points, so the result can be a little above the true distance but not below it. In
// the test that follows, the straight lines between the points add up to about 21.7, which puts
// samples a little over 0.02 apart; a point on the curve is then about 0.011 from the nearest
// sample, inside the 0.02 allowed.
float DistanceToPath(const CatmullRomPath& path, Vec3 p) {
    float best = 1e9f;
    for (int i = 0; i <= 1000; ++i)
        best = std::min(best, Vec3::Distance(path.PointAt(i / 1000.f), p));
    return best;
}

TEST(CatmullRomPath, PassesThroughEveryPointAtAnEvenSpeed) {
    CatmullRomPath path;
    const Vec3 pts[] = {{0, 1.5f, 0}, {4, 10, 0}, {8, 0, 0}};
    path.Build({0, 0, 0}, pts, 10);
    EXPECT_EQ(path.PointAt(0), (Vec3{0, 0, 0}));
    EXPECT_EQ(path.PointAt(1), (Vec3{8, 0, 0}));
    for (Vec3 p : pts)
        EXPECT_LT(DistanceToPath(path, p), 0.02f);
    // Equal steps of the fraction are (close to) equal distances along the curve.
    const int steps = 50;
    float lo = 1e9f, hi = 0, sum = 0;
    for (int i = 0; i < steps; ++i) {
        float d = Vec3::Distance(path.PointAt(float(i) / steps), path.PointAt(float(i + 1) / steps));
        lo = std::min(lo, d);
        hi = std::max(hi, d);
        sum += d;
    }
    EXPECT_GT(lo / hi, 0.9f) << "chords of a tight bend run a little short of the arc";
    EXPECT_NEAR(sum, path.length(), path.length() * 0.01f);
    // Degenerate paths stay put.
    path.Build({2, 2, 0}, {}, 10);
    EXPECT_EQ(path.PointAt(0.5f), (Vec3{2, 2, 0}));
    const Vec3 same[] = {{2, 2, 0}};
    path.Build({2, 2, 0}, same, 10);
    EXPECT_EQ(path.PointAt(0.5f), (Vec3{2, 2, 0}));
}

class PathTween : public ::testing::Test {
protected:
    // Declared before leaper, so the engine exists when CreateObject runs.
    Engine e;
    SceneObject* leaper = CreateObject("Character_NX");
};

TEST_F(PathTween, ReachesTheEndAtItsDurationAndCallsBackOnce) {
    struct Case {
        float scale;
        float duration;
    };
    for (Case c : {Case{1, 0.6f}, Case{2, 0.6f}, Case{1, 1.25f}}) {
        leaper->transform().SetPosition({0, 0, 0});
        Time::SetTimeScale(c.scale);
        const Vec3 target{6, -1, 0};
        int calls = 0;
        uint64_t doneFrame = 0;
        const uint64_t startFrame = Time::frameCount();
        Vec3 atCall;
        TweenHandle h = Tween::MovePath(*leaper, {Vec3{0, 1.5f, 0}, Vec3{3, 9, 0}, target}, c.duration);
        h.OnComplete([&, this] {
            ++calls;
            doneFrame = Time::frameCount();
            // The position is taken inside the callback, to show that the end point is set before
            // the callback runs.
            atCall = leaper->transform().position();
        });
        EXPECT_TRUE(h.IsActive());
        for (int i = 0; i < 200 && calls == 0; ++i)
            e.Frame(kFrame);
        // Ten more frames would expose a second callback or a move past the target.
        e.Step(10);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(atCall, target) << "on the end point exactly when called back";
        EXPECT_EQ(leaper->transform().position(), target) << "and left there";
        // 0.6 seconds takes 36 frames at scale 1 and 18 at scale 2; 1.25 seconds takes 75.
        const double expectedFrames = c.duration / (kFrame * c.scale);
        EXPECT_NEAR(double(doneFrame - startFrame), expectedFrames, 1.0) << "scale " << c.scale;
        EXPECT_FALSE(h.IsActive());
        Time::SetTimeScale(1);
    }
}

TEST_F(PathTween, AKilledTweenNeverCallsBackAndStopsWhereItIs) {
    bool called = false;
    TweenHandle h = Tween::MovePath(*leaper, {Vec3{5, 0, 0}}, 1.f);
    h.OnComplete([&] { called = true; });
    e.Step(20);
    // 20 of 60 frames at an even pace is about a third of the way, x near 1.7.
    Vec3 mid = leaper->transform().position();
    EXPECT_GT(mid.x, 1.f);
    EXPECT_LT(mid.x, 5.f);
    h.Kill();
    h.Kill();  // twice is harmless
    e.Step(120);
    EXPECT_FALSE(called);
    EXPECT_EQ(leaper->transform().position(), mid);
    EXPECT_EQ(Tween::activeCount(), 0);
    // The old handle does not reach a new tween that reuses the record.
    TweenHandle next = Tween::MovePath(*leaper, {Vec3{0, 0, 0}}, 0.5f);
    h.Kill();
    EXPECT_TRUE(next.IsActive());
}

TEST_F(PathTween, PausedTweensWaitAndEndOnlyWhenTimeRuns) {
    Tween::MovePath(*leaper, {Vec3{3, 0, 0}}, 0.5f);
    e.Step(15);  // halfway (the start frame does not count)
    Vec3 half = leaper->transform().position();
    Time::SetTimeScale(0);
    e.Step(300);
    EXPECT_EQ(leaper->transform().position(), half);
    EXPECT_EQ(Tween::activeCount(), 1);
    Time::SetTimeScale(1);
    // About 15 of the 30 frames are left, so 20 are enough to finish.
    e.Step(20);
    EXPECT_EQ(leaper->transform().position(), (Vec3{3, 0, 0}));
}

TEST_F(PathTween, TheTweenEndsSilentlyWhenItsObjectIsDestroyedOrParked) {
    bool called = false;
    Tween::MovePath(*leaper, {Vec3{5, 0, 0}}, 0.5f).OnComplete([&] { called = true; });
    e.Step(5);
    Destroy(leaper);
    e.Step(60);
    EXPECT_FALSE(called);
    EXPECT_EQ(Tween::activeCount(), 0);

    SceneObject* pooled = CreateObject("pooled");
    Tween::MovePath(*pooled, {Vec3{5, 0, 0}}, 0.5f).OnComplete([&] { called = true; });
    e.Step(5);
    pooled->SetActive(false);
    pooled->BumpLifeSerial();  // what the pool does when it parks an object
    Vec3 parkedAt = pooled->transform().position();
    e.Step(60);
    EXPECT_FALSE(called);
    EXPECT_EQ(pooled->transform().position(), parkedAt) << "a parked object is not moved on";
}

TEST_F(PathTween, CallbacksMayChainTweensAndThePoolStopsGrowing) {
    int legs = 0;
    struct Chain {
        SceneObject* obj;
        int* legs;
        // Counts a finished leg and starts the next: legs 1 to 5 launch another move to x 4 or 0,
        // and the sixth only returns. Six moves of 6 frames each fit in the 60 frames run below.
        void Next() {
            if (++*legs >= 6) return;
            Vec3 to{float(*legs % 2) * 4, 0, 0};
            // The callback holds the address of chain, so chain must outlive the last tween.
            Tween::MoveTo(*obj, to, 0.1f).OnComplete([this] { Next(); });
        }
    } chain{leaper, &legs};
    Tween::MoveTo(*leaper, {4, 0, 0}, 0.1f).OnComplete([&chain] { chain.Next(); });
    // A few unrelated tweens that come and go alongside.
    for (int i = 0; i < 60; ++i) {
        if (i % 10 == 0) {
            SceneObject* spark = CreateObject("spark");
            // A spark lasts 3 frames and one starts every 10, so at most one runs beside the
            // chain, which is why two records suffice.
            Tween::MoveTo(*spark, {0, 3, 0}, 0.05f);
        }
        e.Frame(kFrame);
    }
    EXPECT_EQ(legs, 6);
    EXPECT_EQ(Tween::activeCount(), 0);
    EXPECT_LE(TweenSystem::Current()->poolSize(), 2u) << "records are reused";
}

TEST_F(PathTween, AZeroDurationEndsOnTheNextFrame) {
    int calls = 0;
    // The callback is attached after MoveTo returns, so a move that completed inside the call
    // would miss it.
    Tween::MoveTo(*leaper, {1, 2, 3}, 0).OnComplete([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    e.Frame(kFrame);
    e.Frame(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(leaper->transform().position(), (Vec3{1, 2, 3}));
}

// A plain TEST, because the fixture would create an engine. Kill and OnComplete must accept a
// handle that has no running tween.
TEST(PathTweenNoEngine, WithoutAnEngineTheHandleIsFinished) {
    SceneObject loose("loose");
    TweenHandle h = Tween::MoveTo(loose, {1, 0, 0}, 1);
    EXPECT_FALSE(h.IsActive());
    h.Kill();
    h.OnComplete([] {});
}

}  // namespace
