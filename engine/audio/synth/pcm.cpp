/*
 * Turns float samples into 16-bit ones in the same interleaved order, scaled by the measured peak.
 */
#include "engine/audio/synth/pcm.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

std::vector<int16_t> ToPcm16(const SampleBuffer& buffer, float peak) {
    const float current = buffer.Peak();
    // Peak 0.5 over a current 0.25 doubles the signal; near silence gets gain 0 instead of a huge
    // one.
    const float gain = current > 1e-9f ? std::clamp(peak, 0.0f, 1.0f) / current * 32767.0f : 0.0f;
    const auto& in = buffer.samples();
    std::vector<int16_t> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        float v = std::clamp(in[i] * gain, -32767.0f, 32767.0f);
        out[i] = static_cast<int16_t>(std::lround(v));
    }
    return out;
}

}  // namespace engine::synth
