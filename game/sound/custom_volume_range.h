#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace SoundManagement {

// Placed beside an audio source: the group volume 0..1 maps onto this source's own range.
class CustomVolumeRange : public engine::Component {
    LW_COMPONENT(CustomVolumeRange)
public:
    engine::Vec2 volumeRange{0, 1};  // minimum, maximum

    engine::Vec2 VolumeRange() const { return volumeRange; }
};

}  // namespace SoundManagement
