#pragma once
#include <cstdint>

#include "engine/audio/synth/noise_source.h"

namespace engine::synth {

enum class Waveform : uint8_t { Sine, Square, Triangle, Saw, Noise };

// One band-limited oscillator. Square and saw use polyBLEP edges so high notes stay clean;
// noise below the sample rate becomes a stepped (sample-and-hold) hiss, which gives crunch.
class Oscillator {
public:
    explicit Oscillator(Waveform wave = Waveform::Sine, uint32_t noiseSeed = 1, float pulseWidth = 0.5f);
    void SetPhase(float phase01) { phase_ = phase01 - static_cast<float>(static_cast<int>(phase01)); }
    // Advances by one sample at `hz` and returns the value in [-1, 1].
    float Next(float hz);

private:
    Waveform wave_;
    float pulseWidth_;
    float phase_ = 0;
    float held_ = 0;
    bool holding_ = false;
    NoiseSource noise_;
};

// Sine from a table, cheaper than std::sin and identical on every run.
float FastSine01(float phase01);

}  // namespace engine::synth
