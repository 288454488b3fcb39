/*
 * Checks AnimationCurve by sampling it at chosen times: the shape between keys, the values outside
 * them, the wrap modes and reading from JSON. Curves are built either in code or through FromJson,
 * and malformed input must be refused with an error text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/animation_curve.h"
#include "engine/resources/json.h"

using namespace engine;

namespace {

AnimationCurve FromJson(const char* text) {
    Value v;
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(ParseJson(text, v, error)) << error;
    AnimationCurve c;
    EXPECT_TRUE(AnimationCurve::FromValue(v, c, error)) << error;
    return c;
}

TEST(AnimationCurve, LinearKeysGiveStraightLinesAndClampOutside) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
    for (float t : {0.f, 0.1f, 0.37f, 0.5f, 0.99f, 1.f})
        EXPECT_NEAR(c.Evaluate(t), t, 1e-5) << t;
    EXPECT_FLOAT_EQ(c.Evaluate(-3), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(7), 1);
    c.AddKey(2, 0);  // a tent: up to 1 then down to 0
    EXPECT_NEAR(c.Evaluate(1.5f), 0.5f, 1e-5);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-5) << "the old segment keeps its line";
}

TEST(AnimationCurve, TangentsShapeTheCurveAndInfiniteOnesStep) {
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f) << "slow start";
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f) << "slow end";
    const float inf = std::numeric_limits<float>::infinity();
    // Each key is time, value and two tangents. The infinite ones face each other across the
    // segment, so 2 holds right up to time 1, where 5 takes over.
    AnimationCurve step{{0, 2, 0, inf}, {1, 5, inf, 0}};
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 2);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0) << "no keys";
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 4).Evaluate(0.5f), 4);
}

TEST(AnimationCurve, WrapModesRepeatOrMirrorTheKeys) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
    c.postWrap = CurveWrap::Loop;
    c.preWrap = CurveWrap::PingPong;
    // Looping drops whole periods, so 1.25 reads as 0.25 and 3.75 as 0.75.
    EXPECT_NEAR(c.Evaluate(1.25f), 0.25f, 1e-5);
    EXPECT_NEAR(c.Evaluate(3.75f), 0.75f, 1e-5);
    EXPECT_NEAR(c.Evaluate(-0.25f), 0.25f, 1e-5) << "pingpong before the start: mirrored about it";
    // Mirrored about 0 this is 1.25, which lies on the way back down: 2 - 1.25 = 0.75.
    EXPECT_NEAR(c.Evaluate(-1.25f), 0.75f, 1e-5);
}

TEST(AnimationCurve, ReadsFromJsonInEveryForm) {
    AnimationCurve a = FromJson(R"([[0, 0], [1, 1]])");
    EXPECT_NEAR(a.Evaluate(0.25f), 0.25f, 1e-5);
    AnimationCurve b = FromJson(R"({"keys": [[1, 1], [0, 0]], "postWrap": "pingPong"})");
    EXPECT_NEAR(b.Evaluate(0.25f), 0.25f, 1e-5) << "keys are sorted by time";
    EXPECT_NEAR(b.Evaluate(1.5f), 0.5f, 1e-5);
    AnimationCurve d =
        FromJson(R"({"keys": [{"time": 0, "value": 0, "out": 0}, {"time": 1, "value": 1, "in": 0}]})");
    // Flat tangents at both ends hold the curve below the straight line, which would give 0.1
    // here.
    EXPECT_LT(d.Evaluate(0.1f), 0.1f);
    AnimationCurve s = FromJson(R"({"keys": [[0, 0], [0.5, 1], [1, 0]], "smooth": true})");
    EXPECT_NEAR(s.Evaluate(0.5f), 1, 1e-5);
    // Straight segments would give exactly 0.9 at 0.45, so a larger value shows the smoothing at
    // work.
    EXPECT_GT(s.Evaluate(0.45f), 0.9f) << "rounded top";

    // In turn: keys that are not a list, a key without a value, a time that is not a number, an
    // unknown wrap name and no keys at all.
    for (const char* bad : {R"({"keys": 3})", R"([[0]])", R"([["a", 1]])",
                            R"({"keys": [[0, 1]], "preWrap": "x"})", R"({"nokeys": []})"}) {
        Value v;
        std::string error;
        // The text itself must be valid JSON, so that the refusal below comes from the curve
        // reader.
        ASSERT_TRUE(ParseJson(bad, v, error));
        AnimationCurve c;
        EXPECT_FALSE(AnimationCurve::FromValue(v, c, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
