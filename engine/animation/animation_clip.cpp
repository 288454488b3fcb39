/*
 * Builds animation clips, either step by step in code or from a JSON value. Both ways fill the
 * track and event lists in any order and then rely on Finish, which sorts them and settles the
 * length. FromValue calls Finish itself; code that uses AddTrack and AddEvent must call it after
 * the last addition.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The mask gets one bit per component, so three components give 7. The returned reference is good
// only until the next AddTrack, which may reallocate the vector.
AnimationTrack& AnimationClip::AddTrack(AnimProperty property, std::string path) {
    AnimationTrack t;
    t.property = property;
    t.path = std::move(path);
    t.mask = static_cast<uint8_t>((1u << t.components()) - 1);
    tracks.push_back(std::move(t));
    return tracks.back();
}

AnimationClip& AnimationClip::AddEvent(float time, std::string function) {
    events.push_back({time, std::move(function)});
    return *this;
}

void AnimationClip::Finish() {
    // Stable, so events at the same time keep the order in which they were added.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // Written as a negation so that NaN counts as not given, like zero. A last key at 0.5 and an
    // event at 0.6 then give 0.6.
    if (!(length > 0) || !std::isfinite(length)) {
        length = 0;
        for (auto& t : tracks)
            if (!t.keys.empty()) length = std::max(length, t.keys.back().time);
        for (auto& e : events)
            length = std::max(length, e.time);
    }
    for (auto& e : events)
        e.time = std::clamp(e.time, 0.f, length);
    for (auto& t : tracks)
        t.Sort();
}

// On failure out has already been reset and may be partly filled, so use it only when this returns
// true.
bool AnimationClip::FromValue(const Value& v, AnimationClip& out, std::string& error) {
    out = AnimationClip();
    if (!v.IsObject()) {
        error = "a clip must be an object";
        return false;
    }
    out.name = v["name"].AsString();
    if (const Value* len = v.Find("length"); len && (!len->GetFloat(out.length) || out.length < 0)) {
        error = "clip length must be a number of seconds";
        return false;
    }
    out.loop = v["loop"].AsBool(false);
    const Value& tracks = v["tracks"];
    const Value& events = v["events"];
    if ((!tracks.IsNull() && !tracks.IsArray()) || (!events.IsNull() && !events.IsArray())) {
        error = "clip tracks and events must be arrays";
        return false;
    }
    for (size_t i = 0; i < tracks.size(); ++i) {
        AnimationTrack t;
        if (!AnimationTrack::FromValue(tracks[i], t, error)) {
            error = "track " + std::to_string(i) + ": " + error;
            return false;
        }
        out.tracks.push_back(std::move(t));
    }
    for (size_t i = 0; i < events.size(); ++i) {
        const Value& e = events[i];
        AnimationEvent ev;
        bool ok = false;
        if (e.IsArray() && e.size() == 2) ok = e[0].GetFloat(ev.time) && e[1].GetString(ev.function);
        if (e.IsObject()) ok = e["time"].GetFloat(ev.time) && e["function"].GetString(ev.function);
        if (!ok || ev.function.empty() || ev.time < 0) {
            error = "event " + std::to_string(i) + " must be {\"time\": t, \"function\": \"Name\"}";
            return false;
        }
        out.events.push_back(std::move(ev));
    }
    out.Finish();
    return true;
}

}  // namespace engine
