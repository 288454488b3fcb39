#pragma once
#include <vector>

#include "engine/core/handle.h"

namespace engine {
class AudioSource;
}

namespace SoundManagement {

// The volume of one source of a music or ambience group: the group value itself (above 1 is
// passed on as it is), or, when the source carries a CustomVolumeRange, its place in that range.
float SourceVolumeFor(const engine::AudioSource& source, float groupValue);
void ApplyGroupVolume(const std::vector<engine::Handle<engine::AudioSource>>& sources, float groupValue);

}  // namespace SoundManagement
