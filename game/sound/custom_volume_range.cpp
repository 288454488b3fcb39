/*
 * Registers the range under its name with the type registry.
 */
#include "game/sound/custom_volume_range.h"

namespace SoundManagement {

LW_REGISTER(CustomVolumeRange) {
    t.Field("volumeRange", &CustomVolumeRange::volumeRange);
}

}  // namespace SoundManagement
