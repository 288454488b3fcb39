#pragma once
#include <vector>

#include "engine/audio/synth/sample_buffer.h"
#include "engine/audio/synth/tone.h"

namespace engine::synth {

// A one-shot built from voices stacked in time; the buffer is sized to fit them all.
class Layers {
public:
    Layers& Add(const ToneDef& tone, float atSeconds = 0, float gain = 1.0f);
    float seconds() const;
    SampleBuffer Render(int channels = 1) const;

private:
    struct Layer {
        ToneDef tone;
        float at;
        float gain;
    };
    std::vector<Layer> layers_;
};

}  // namespace engine::synth
