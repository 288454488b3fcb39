/*
 * Evaluates keyframed curves as cubic Hermite segments and builds them from code or JSON.
 * Evaluation finds the segment by binary search, so the keys must stay sorted by time: the
 * constructor, AddKey and FromValue see to that, and code that edits keys directly must call Sort.
 * Times outside the keys are first folded back into range by the wrap modes.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Keys at the same time give 0 rather than a division by zero.
float Slope(const Keyframe& a, const Keyframe& b) {
    float dt = b.time - a.time;
    return dt > 0 ? (b.value - a.value) / dt : 0.f;
}

// A missing value is accepted and leaves out at its current mode; an unknown name is refused.
bool ParseWrap(const Value& v, CurveWrap& out) {
    if (v.IsNull()) return true;
    const std::string& s = v.AsString();
    if (s == "clamp")
        out = CurveWrap::Clamp;
    else if (s == "loop")
        out = CurveWrap::Loop;
    else if (s == "pingPong" || s == "pingpong")
        out = CurveWrap::PingPong;
    else
        return false;
    return true;
}

float Wrap(float t, float first, float last, CurveWrap mode) {
    float span = last - first;
    if (mode == CurveWrap::Clamp || span <= 0) return std::clamp(t, first, last);
    float x = std::fmod(t - first, mode == CurveWrap::Loop ? span : 2 * span);
    // fmod keeps the sign of its first argument, so times before the first key need one period
    // added: -0.25 becomes 0.75 in Loop.
    if (x < 0) x += mode == CurveWrap::Loop ? span : 2 * span;
    if (mode == CurveWrap::PingPong && x > span) x = 2 * span - x;
    return first + x;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> k) : keys(k) {
    Sort();
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Goes through AddKey for its straight-line tangents; the brace form used by EaseInOut would
    // leave them flat.
    AnimationCurve c;
    c.AddKey(t0, v0);
    c.AddKey(t1, v1);
    return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve{{t0, value, 0, 0}, {t1, value, 0, 0}};
}

void AnimationCurve::Sort() {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::AddKey(const Keyframe& k) {
    // upper_bound puts the new key after any others with the same time.
    auto it = std::upper_bound(keys.begin(), keys.end(), k.time,
                               [](float t, const Keyframe& e) { return t < e.time; });
    keys.insert(it, k);
}

void AnimationCurve::AddKey(float time, float value) {
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& e) { return t < e.time; });
    size_t i = static_cast<size_t>(it - keys.begin());
    keys.insert(it, Keyframe{time, value, 0, 0});
    // Straight lines through the new key and its neighbours.
    for (size_t j = (i > 0 ? i - 1 : 0); j <= std::min(i + 1, keys.size() - 1); ++j) {
        // Both tangents of the neighbours are recomputed too, so hand-set tangents next to the new
        // key are lost. Keys further away keep theirs.
        if (j > 0) keys[j].inTangent = Slope(keys[j - 1], keys[j]);
        if (j + 1 < keys.size()) keys[j].outTangent = Slope(keys[j], keys[j + 1]);
    }
}

// An empty curve gives 0; a single key, or a time that is not finite, gives the first key's value.
float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (keys.size() == 1 || !std::isfinite(t)) return keys.front().value;
    const float first = keys.front().time, last = keys.back().time;
    if (t < first)
        t = Wrap(t, first, last, preWrap);
    else if (t > last)
        t = Wrap(t, first, last, postWrap);
    auto it =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    if (it == keys.begin()) return keys.front().value;
    if (it == keys.end()) return keys.back().value;
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // This must come before the blend, where an infinite tangent times a zero weight would give
    // NaN.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // step
    const float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the segment. With flat keys (0,
    // 0) and (2, 1), t = 0.5 gives s = 0.25 and a result of 0.15625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// Accepts a bare array of keys or an object with wrap modes and smooth. On failure out is left
// without keys.
bool AnimationCurve::FromValue(const Value& v, AnimationCurve& out, std::string& error) {
    out = AnimationCurve();
    const Value* keyList = &v;
    bool smooth = false;
    if (v.IsObject()) {
        keyList = v.Find("keys");
        if (!keyList) {
            error = "curve has no keys";
            return false;
        }
        if (!ParseWrap(v["preWrap"], out.preWrap) || !ParseWrap(v["postWrap"], out.postWrap)) {
            error = "curve wrap must be clamp, loop or pingPong";
            return false;
        }
        smooth = v["smooth"].AsBool(false);
    }
    if (!keyList->IsArray()) {
        error = "curve keys must be an array";
        return false;
    }
    // Remembers which tangents the input supplied, and is sorted along with its key, so that only
    // the others are worked out below.
    struct Given {
        bool in = false, out = false;
    };
    std::vector<std::pair<Keyframe, Given>> read;
    for (size_t i = 0; i < keyList->size(); ++i) {
        const Value& k = (*keyList)[i];
        Keyframe kf;
        Given g;
        bool ok = false;
        if (k.IsArray() && (k.size() == 2 || k.size() == 4)) {
            ok = k[0].GetFloat(kf.time) && k[1].GetFloat(kf.value);
            if (ok && k.size() == 4) {
                ok = k[2].GetFloat(kf.inTangent) && k[3].GetFloat(kf.outTangent);
                g.in = g.out = true;
            }
        } else if (k.IsObject()) {
            ok = k["time"].GetFloat(kf.time) && k["value"].GetFloat(kf.value);
            const Value* in = k.Find("in");
            if (!in) in = k.Find("inTangent");
            const Value* o = k.Find("out");
            if (!o) o = k.Find("outTangent");
            if (in) {
                ok = ok && in->GetFloat(kf.inTangent);
                g.in = true;
            }
            if (o) {
                ok = ok && o->GetFloat(kf.outTangent);
                g.out = true;
            }
        }
        if (!ok) {
            error = "curve key " + std::to_string(i) + " must be [time, value] or [time, value, in, out]";
            return false;
        }
        read.push_back({kf, g});
    }
    std::stable_sort(read.begin(), read.end(), [](auto& a, auto& b) { return a.first.time < b.first.time; });
    const size_t n = read.size();
    for (size_t i = 0; i < n; ++i) {
        Keyframe& k = read[i].first;
        float left = i > 0 ? Slope(read[i - 1].first, k) : 0.f;
        float right = i + 1 < n ? Slope(k, read[i + 1].first) : 0.f;
        // An end key has one neighbour and uses that slope on both sides; a lone key gets 0.
        if (i == 0) left = right;
        if (i + 1 == n) right = left;
        float mean = (left + right) * 0.5f;
        // For keys (0, 0), (1, 2), (2, 2) the middle one has slopes 2 and 0: smooth sets both
        // tangents to 1, otherwise it enters at 2 and leaves at 0, which gives straight lines.
        if (!read[i].second.in) k.inTangent = smooth ? mean : left;
        if (!read[i].second.out) k.outTangent = smooth ? mean : right;
        out.keys.push_back(k);
    }
    return true;
}

// Reports only success or failure; the error text is dropped here.
bool FieldTraits<AnimationCurve>::Read(const Value& v, AnimationCurve& out, ReadContext&) {
    std::string error;
    return AnimationCurve::FromValue(v, out, error);
}

}  // namespace engine
