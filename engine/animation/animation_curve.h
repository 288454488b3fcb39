#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/value.h"

namespace engine {

// One key of a curve: the value at a time and the slopes arriving and leaving. An infinite
// outgoing (or incoming) slope holds the value until the next key: a step.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

enum class CurveWrap : uint8_t { Clamp, Loop, PingPong };

// A float over time through keyframes, cubic (Hermite) between keys with the keys' slopes;
// slopes equal to the segments' own make it straight lines. Before the first and after the
// last key it clamps, repeats or ping-pongs. Evaluate allocates nothing.
//
// JSON: {"keys": [[t, v], [t, v, inSlope, outSlope], {"time": t, "value": v, "in": s, "out": s}],
//        "preWrap": "clamp" | "loop" | "pingPong", "postWrap": ..., "smooth": false}
// or just the keys array. Keys without slopes get straight-line slopes ("smooth": true gives
// them the mean of the neighbouring segments instead, for an eased look).
class AnimationCurve {
public:
    std::vector<Keyframe> keys;  // kept sorted by time
    CurveWrap preWrap = CurveWrap::Clamp;
    CurveWrap postWrap = CurveWrap::Clamp;

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> k);

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // Inserts a key in time order with straight-line slopes to its neighbours (theirs too).
    void AddKey(float time, float value);
    void AddKey(const Keyframe& k);
    float Evaluate(float t) const;
    bool empty() const { return keys.empty(); }

    static bool FromValue(const Value& v, AnimationCurve& out, std::string& error);

private:
    void Sort();
};

template <>
struct FieldTraits<AnimationCurve> {
    static constexpr bool kHoldsReferences = false;
    static bool Read(const Value& v, AnimationCurve& out, ReadContext& ctx);
};

}  // namespace engine
