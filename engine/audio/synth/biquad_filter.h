/*
 * Filters samples singly or in blocks, using coefficients from Set and a history of the last two
 * inputs and outputs. Both paths share that history, so they can take turns on one signal. Each
 * channel needs its own object, since interleaved samples would mix in one history.
 */
#pragma once
#include <cstdint>

namespace engine::synth {

enum class FilterKind : uint8_t { None, LowPass, HighPass, BandPass };

// Second-order filter (the usual cookbook forms). Cheap enough to retune every few samples
// for sweeps.
class BiquadFilter {
public:
    void Set(FilterKind kind, float cutoffHz, float q = 0.7071f);
    float Process(float x) {
        if (kind_ == FilterKind::None) return x;
        float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }
    // Works in place on local copies of the history and stores them back at the end, so the next
    // block carries on where this one stopped.
    void ProcessBlock(float* samples, int n) {
        if (kind_ == FilterKind::None) return;
        float x1 = x1_, x2 = x2_, y1 = y1_, y2 = y2_;
        for (int i = 0; i < n; ++i) {
            const float x = samples[i];
            const float y = b0_ * x + b1_ * x1 + b2_ * x2 - a1_ * y1 - a2_ * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            samples[i] = y;
        }
        x1_ = x1;
        x2_ = x2;
        y1_ = y1;
        y2_ = y2;
    }
    void Reset() { x1_ = x2_ = y1_ = y2_ = 0; }
    FilterKind kind() const { return kind_; }

private:
    FilterKind kind_ = FilterKind::None;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace engine::synth
