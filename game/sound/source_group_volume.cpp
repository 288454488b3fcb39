/*
 * Scales every live source of a group from one group value.
 */
#include "game/sound/source_group_volume.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "game/sound/custom_volume_range.h"

namespace SoundManagement {

float SourceVolumeFor(const engine::AudioSource& source, float groupValue) {
    // With a range of 0.2 to 0.6, a group value of 0.5 gives 0.4, and anything above 1 stops at
    // 0.6 because the value is clamped first.
    if (const auto* range = source.GetComponent<CustomVolumeRange>()) {
        const engine::Vec2 r = range->VolumeRange();
        return r.x + (r.y - r.x) * engine::Mathf::Clamp01(groupValue);
    }
    return groupValue;
}

void ApplyGroupVolume(const std::vector<engine::Handle<engine::AudioSource>>& sources, float groupValue) {
    for (const auto& h : sources)
        if (engine::AudioSource* s = h.Get()) s->SetVolume(SourceVolumeFor(*s, groupValue));
}

}  // namespace SoundManagement
