#pragma once
#include <cstdint>

namespace engine::synth {

// White noise from a small xorshift generator: the same seed gives the same hiss on every run.
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed = 1) : state_(seed ? seed : 0x6D2B79F5u) {}
    // Uniform in [-1, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
    // Uniform in [0, 1).
    float Unit() { return (Next() + 1.0f) * 0.5f; }

private:
    uint32_t state_;
};

}  // namespace engine::synth
