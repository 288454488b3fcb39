#pragma once
#include <cstdint>
#include <vector>

#include "engine/animation/animation_track.h"
#include "engine/core/handle.h"

namespace engine {

class AnimatorController;
class Component;
class SceneObject;
class SpriteRenderer;
class Sprite;
struct MethodInfo;

// What one animator's controller touches on its object tree, resolved once when the
// controller is bound: the target object (and sprite renderer) of every track, the value each
// property had then (written back when a state that does not animate it starts), and for
// every event the registered methods of that name on the animator's own object.
class AnimatorBinding {
public:
    void Bind(SceneObject& root, const AnimatorController& controller);
    void Clear();
    bool bound() const { return bound_; }

    // Writes the values of `clip`'s tracks at `time` (seconds into the clip).
    void Apply(const AnimatorController& controller, int clip, float time);
    // Writes the bind-time value of every property that `clip` does not animate.
    void WriteDefaults(int clip);
    // Calls the receivers of event `eventIndex` of `clip`. `stillLive` is asked after each call;
    // when it says no, the remaining receivers are skipped. Returns false then.
    template <class F>
    bool CallEvent(int clip, size_t eventIndex, F&& stillLive);

    size_t propertyCount() const { return properties_.size(); }

private:
    struct Property {
        Handle<SceneObject> object;
        Handle<SpriteRenderer> renderer;
        AnimProperty property = AnimProperty::Position;
        int materialId = -1;
        uint8_t mask = 0;
        float defaults[4] = {0, 0, 0, 0};
        Handle<Sprite> defaultSprite;
    };
    struct Track {
        int track;
        int property;  // -1 when its target could not be found
    };
    struct Receiver {
        Handle<Component> component;
        const MethodInfo* method;
    };
    struct ClipInfo {
        uint32_t trackBegin = 0, trackCount = 0;
        uint32_t eventBegin = 0, eventCount = 0;  // into eventReceivers_
    };
    struct EventInfo {
        uint32_t first = 0, count = 0;  // into receivers_
    };
    static void Write(Property& p, const float v[4]);
    void CallOne(const Receiver& r);

    bool bound_ = false;
    std::vector<Property> properties_;
    std::vector<Track> tracks_;
    std::vector<ClipInfo> clips_;
    std::vector<EventInfo> events_;
    std::vector<Receiver> receivers_;
    std::vector<uint8_t> animated_;  // clips x properties: 1 when the clip animates it
};

template <class F>
bool AnimatorBinding::CallEvent(int clip, size_t eventIndex, F&& stillLive) {
    if (clip < 0 || static_cast<size_t>(clip) >= clips_.size()) return true;
    const ClipInfo& ci = clips_[static_cast<size_t>(clip)];
    if (eventIndex >= ci.eventCount) return true;
    const EventInfo e = events_[ci.eventBegin + eventIndex];
    for (uint32_t i = 0; i < e.count; ++i) {
        CallOne(receivers_[e.first + i]);
        if (!stillLive()) return false;
    }
    return true;
}

}  // namespace engine
