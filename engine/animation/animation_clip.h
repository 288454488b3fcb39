#pragma once
#include <string>
#include <vector>

#include "engine/animation/animation_track.h"
#include "engine/core/value.h"

namespace engine {

// A call at a time of a clip: the named public operation (a registered method without
// arguments, e.g. "OnAttackState") of the components on the animator's object.
struct AnimationEvent {
    float time = 0;
    std::string function;
};

// Keys for some properties of an object tree over `length` seconds, once or looping, with
// events. JSON (a file under assets/animation/, or inline in a controller):
//   {"name": "Attack", "length": 0.6, "loop": false,
//    "tracks": [ {track}, ... ],                       see AnimationTrack
//    "events": [{"time": 0.3, "function": "OnAttackState"}, [0.6, "OnAttackStateExit"]]}
// Without "length" the clip lasts until its last key or event.
class AnimationClip {
public:
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time (Finish)

    AnimationTrack& AddTrack(AnimProperty property, std::string path = "");
    AnimationClip& AddEvent(float time, std::string function);
    // Sorts events, fixes the length when it was not given and keeps events inside it.
    void Finish();

    static bool FromValue(const Value& v, AnimationClip& out, std::string& error);
};

}  // namespace engine
