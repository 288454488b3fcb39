#include "engine/audio/synth/layers.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

Layers& Layers::Add(const ToneDef& tone, float atSeconds, float gain) {
    layers_.push_back({tone, std::max(0.0f, atSeconds), gain});
    return *this;
}

float Layers::seconds() const {
    float end = 0;
    for (const Layer& l : layers_)
        end = std::max(end, l.at + l.tone.length());
    return end;
}

SampleBuffer Layers::Render(int channels) const {
    // A few milliseconds of room so the last release ends on silence inside the clip.
    const size_t frames = static_cast<size_t>(std::ceil((seconds() + 0.005f) * kSampleRate));
    SampleBuffer out(channels, frames);
    for (const Layer& l : layers_)
        RenderTone(l.tone, out, l.at, l.gain);
    return out;
}

}  // namespace engine::synth
