#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/synth/sample_buffer.h"

namespace engine::synth {

// Scales the buffer to `peak` of full scale and rounds it to 16-bit samples.
std::vector<int16_t> ToPcm16(const SampleBuffer& buffer, float peak);

}  // namespace engine::synth
