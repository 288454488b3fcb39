/*
 * Turns a track's JSON or builder calls into time-sorted keys and samples them. FromValue settles
 * the property and component mask first, because reading a key's value depends on both, and sorts
 * once at the end; the builders sort after every added key. Both sampling methods look up their
 * key through SegmentAt, which relies on that order. A sprite key holds an index into the track's
 * own sprite list, so sorting the keys does not change which sprite each one shows.
 */
#include "engine/animation/animation_track.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/fields.h"
#include "engine/render/material_properties.h"

namespace engine {
namespace {

// Splits the text at its first dot and sets property, mask and, for materials, the name and id.
// "position" gives mask 0b111, while "position.y" narrows it to 0b010.
bool ParseProperty(const std::string& text, AnimationTrack& t, std::string& error) {
    std::string base = text, part;
    if (size_t dot = text.find('.'); dot != std::string::npos) {
        base = text.substr(0, dot);
        part = text.substr(dot + 1);
    }
    struct Named {
        const char* name;
        AnimProperty p;
    };
    static const Named kNames[] = {{"sprite", AnimProperty::Sprite},     {"color", AnimProperty::Color},
                                   {"position", AnimProperty::Position}, {"rotation", AnimProperty::Rotation},
                                   {"scale", AnimProperty::Scale},       {"active", AnimProperty::Active},
                                   {"material", AnimProperty::Material}};
    bool found = false;
    for (const Named& n : kNames)
        if (base == n.name) {
            t.property = n.p;
            found = true;
        }
    if (!found) {
        error = "unknown property '" + text + "'";
        return false;
    }
    // Starts with every component of the property on: 4 components give (1 << 4) - 1 = 0xF. It
    // needs the property set above, since components() depends on it.
    t.mask = static_cast<uint8_t>((1u << t.components()) - 1);
    if (t.property == AnimProperty::Material) {
        if (part.empty()) {
            error = "a material track names its float: material._Flash";
            return false;
        }
        t.materialName = part;
        t.materialId = MaterialProperties::PropertyToID(part);
        return true;
    }
    if (part.empty()) return true;
    const char* letters = t.property == AnimProperty::Color ? "rgba" : "xyz";
    // Only colour, position and scale have parts to name, so "rotation.z" and "sprite.x" are
    // refused here.
    if (part.size() != 1 || t.components() < 3 || !std::strchr(letters, part[0])) {
        error = "unknown component in '" + text + "'";
        return false;
    }
    // The letter's place in the string is its bit: 'b' in "rgba" is at 2, giving mask 0b100.
    t.mask = static_cast<uint8_t>(1u << (std::strchr(letters, part[0]) - letters));
    return true;
}

// Index of the one set bit, or -1 when none or several of the low four are set: 0b100 gives 2,
// 0b111 gives -1.
int Single(uint8_t mask) {
    for (int i = 0; i < 4; ++i)
        if (mask == (1u << i)) return i;
    return -1;
}

// Reads one key's value in the form the property and mask call for. It may also change the track:
// sprite names are appended to its list, and a two-number key narrows its mask.
bool ReadValue(const Value& v, AnimationTrack& t, AnimationKey& k, std::string& error) {
    ReadContext ctx;
    switch (t.property) {
        case AnimProperty::Sprite:
            // Null is a valid sprite key: the index stays -1, and SampleSprite then returns null,
            // showing no sprite from that time on.
            if (!v.IsString() && !v.IsNull()) break;
            if (v.IsString()) {
                t.sprites.emplace_back(v.AsString());
                k.sprite = static_cast<int>(t.sprites.size() - 1);
            }
            k.mode = KeyMode::Step;
            return true;
        case AnimProperty::Active: {
            bool b = false;
            if (!FieldTraits<bool>::Read(v, b, ctx)) break;
            k.value[0] = b ? 1.f : 0.f;
            k.mode = KeyMode::Step;
            return true;
        }
        case AnimProperty::Color: {
            // A track of one channel takes a plain number, stored in that channel's own slot so
            // that Sample needs no remapping.
            if (int one = Single(t.mask); one >= 0) {
                if (v.GetFloat(k.value[one])) return true;
                break;
            }
            Color c;
            if (!FieldTraits<Color>::Read(v, c, ctx)) break;
            k.value[0] = c.r;
            k.value[1] = c.g;
            k.value[2] = c.b;
            k.value[3] = c.a;
            return true;
        }
        default: {
            // Rotation and material tracks also have a one-bit mask, but with a single component
            // they belong to the plain number case below.
            if (int one = Single(t.mask); one >= 0 && t.components() > 1) {
                if (v.GetFloat(k.value[one])) return true;
                break;
            }
            if (v.IsNumber() && t.components() == 1) return v.GetFloat(k.value[0]);
            if (v.IsArray() && v.size() >= 2 && v.size() <= 3 && t.components() == 3) {
                for (size_t i = 0; i < v.size(); ++i)
                    if (!v[i].GetFloat(k.value[i])) {
                        error = "bad number in a key";
                        return false;
                    }
                // Two numbers animate x and y only.
                if (v.size() == 2) t.mask = static_cast<uint8_t>(t.mask & 0x3);
                return true;
            }
            break;
        }
    }
    if (error.empty()) error = "a key's value does not fit the property";
    return false;
}

}  // namespace

int AnimationTrack::components() const {
    switch (property) {
        case AnimProperty::Color:
            return 4;
        case AnimProperty::Position:
        case AnimProperty::Scale:
            return 3;
        default:
            return 1;
    }
}

void AnimationTrack::Sort() {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
}

// Finds the first key later than t and steps back one. With keys at 0, 1 and 2, t = 1 gives index
// 1; among keys of equal time the last one wins. A time before the first key gives 0, and so does
// an empty list, so callers check for that first.
size_t AnimationTrack::SegmentAt(float t) const {
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float x, const AnimationKey& k) { return x < k.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

void AnimationTrack::Sample(float t, float out[4]) const {
    const int n = components();
    if (keys.empty()) {
        for (int i = 0; i < n; ++i)
            out[i] = 0;
        return;
    }
    size_t i = SegmentAt(t);
    const AnimationKey& a = keys[i];
    // Holds the key's value after the last key, on a stepped key, and before the first key, where
    // SegmentAt still returns 0.
    if (i + 1 >= keys.size() || a.mode == KeyMode::Step || t <= a.time) {
        for (int c = 0; c < n; ++c)
            out[c] = a.value[c];
        return;
    }
    const AnimationKey& b = keys[i + 1];
    const float span = b.time - a.time;
    // Keys of 10 at time 1 and 20 at time 3, sampled at 1.5, give s = 0.25 and a value of 12.5.
    const float s = span > 0 ? std::clamp((t - a.time) / span, 0.f, 1.f) : 1.f;
    for (int c = 0; c < n; ++c)
        out[c] = a.value[c] + (b.value[c] - a.value[c]) * s;
}

Sprite* AnimationTrack::SampleSprite(float t) const {
    if (keys.empty()) return nullptr;
    int idx = keys[SegmentAt(t)].sprite;
    return idx >= 0 && idx < static_cast<int>(sprites.size()) ? sprites[static_cast<size_t>(idx)].Get()
                                                              : nullptr;
}

// Set the property before adding keys: it decides here whether the requested mode is overridden by
// Step.
AnimationTrack& AnimationTrack::Key(float time, float x, float y, float z, float w, KeyMode mode) {
    AnimationKey k;
    k.time = time;
    k.value[0] = x;
    k.value[1] = y;
    k.value[2] = z;
    k.value[3] = w;
    k.mode = (property == AnimProperty::Active || property == AnimProperty::Sprite) ? KeyMode::Step : mode;
    keys.push_back(k);
    Sort();
    return *this;
}

AnimationTrack& AnimationTrack::SpriteKey(float time, std::string_view spriteName) {
    AnimationKey k;
    k.time = time;
    k.mode = KeyMode::Step;
    sprites.emplace_back(spriteName);
    k.sprite = static_cast<int>(sprites.size() - 1);
    keys.push_back(k);
    Sort();
    return *this;
}

// Resets the output first, so nothing of an earlier track remains. After a failure the output may
// be partly filled and should not be used.
bool AnimationTrack::FromValue(const Value& v, AnimationTrack& out, std::string& error) {
    out = AnimationTrack();
    if (!v.IsObject()) {
        error = "a track must be an object";
        return false;
    }
    out.path = v["path"].AsString();
    if (!ParseProperty(v["property"].AsString(), out, error)) return false;
    KeyMode mode = KeyMode::Linear;
    if (const std::string& m = v["interpolation"].AsString(); m == "step")
        mode = KeyMode::Step;
    else if (!m.empty() && m != "linear") {
        error = "interpolation must be linear or step";
        return false;
    }
    const Value& keys = v["keys"];
    if (!keys.IsArray() || keys.size() == 0) {
        error = "a track needs keys";
        return false;
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        const Value& kv = keys[i];
        AnimationKey k;
        k.mode = mode;
        const Value* val = nullptr;
        if (kv.IsArray() && kv.size() == 2) {
            if (!kv[0].GetFloat(k.time))
                val = nullptr;
            else
                val = &kv[1];
        } else if (kv.IsObject() && kv["time"].GetFloat(k.time)) {
            val = kv.Find("value");
            // Any other mode text leaves the key with the track's interpolation. Sprite and active
            // keys end up stepped either way, as ReadValue sets their mode later.
            if (const std::string& m = kv["mode"].AsString(); m == "step")
                k.mode = KeyMode::Step;
            else if (m == "linear")
                k.mode = KeyMode::Linear;
        }
        if (!val || k.time < 0) {
            error = "key " + std::to_string(i) + " must be [time, value] with a time of 0 or more";
            return false;
        }
        if (!ReadValue(*val, out, k, error)) {
            error = "key " + std::to_string(i) + ": " + error;
            return false;
        }
        out.keys.push_back(k);
    }
    out.Sort();
    return true;
}

}  // namespace engine
