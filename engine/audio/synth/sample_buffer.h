#pragma once
#include <cstddef>
#include <vector>

namespace engine::synth {

// Float samples being synthesised, interleaved when stereo. A wrapping buffer is one loop:
// whatever is written past its end lands at its start, so tails of the last notes ring into
// the first bar and the loop joins without a seam.
class SampleBuffer {
public:
    SampleBuffer(int channels, size_t frames, bool wrap = false);

    int channels() const { return channels_; }
    size_t frames() const { return frames_; }
    bool wraps() const { return wrap_; }
    float seconds() const;
    std::vector<float>& samples() { return data_; }
    const std::vector<float>& samples() const { return data_; }

    // Adds one mono value at `frame`, spread over the channels by the gains of a pan.
    void Add(size_t frame, float value, float gainLeft, float gainRight) {
        if (frame >= frames_) {
            if (!wrap_) return;
            frame %= frames_;
        }
        if (channels_ == 1) {
            data_[frame] += value;
        } else {
            data_[frame * 2] += value * gainLeft;
            data_[frame * 2 + 1] += value * gainRight;
        }
    }
    // Adds `n` mono values from `frame` on, each scaled by a gain ramping from g0 + dg to
    // g0 + n * dg, then by the pan gains.
    void AddRamp(size_t frame, const float* values, int n, float g0, float dg, float gainLeft,
                 float gainRight);
    float At(size_t frame, int channel = 0) const { return data_[frame * channels_ + channel]; }

    // Mixes `other` (same channel count, or mono into stereo) starting at `frame`.
    void Mix(const SampleBuffer& other, size_t frame, float gain);
    void Scale(float gain);
    float Peak() const;
    float Rms() const;
    // Scales so the peak is `peak` (silence stays silence).
    void NormalizePeak(float peak);

private:
    int channels_;
    size_t frames_;
    bool wrap_;
    std::vector<float> data_;
};

// Gains of an equal-power pan, -1 left .. 1 right.
void PanGains(float pan, float& left, float& right);

}  // namespace engine::synth
