#include "engine/audio/synth/sample_buffer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

SampleBuffer::SampleBuffer(int channels, size_t frames, bool wrap)
    : channels_(channels == 2 ? 2 : 1), frames_(frames), wrap_(wrap && frames > 0),
      data_(frames * static_cast<size_t>(channels_), 0.0f) {}

float SampleBuffer::seconds() const { return static_cast<float>(frames_) / static_cast<float>(kSampleRate); }

void SampleBuffer::Mix(const SampleBuffer& other, size_t frame, float gain) {
    for (size_t i = 0; i < other.frames(); ++i) {
        size_t f = frame + i;
        if (f >= frames_) {
            if (!wrap_) break;
            f %= frames_;
        }
        if (channels_ == other.channels()) {
            for (int c = 0; c < channels_; ++c) data_[f * channels_ + c] += other.At(i, c) * gain;
        } else if (channels_ == 2) {
            float v = other.At(i, 0) * gain;
            data_[f * 2] += v;
            data_[f * 2 + 1] += v;
        } else {
            data_[f] += 0.5f * (other.At(i, 0) + other.At(i, 1)) * gain;
        }
    }
}

void SampleBuffer::Scale(float gain) {
    for (float& s : data_) s *= gain;
}

float SampleBuffer::Peak() const {
    float p = 0;
    for (float s : data_) p = std::max(p, std::fabs(s));
    return p;
}

float SampleBuffer::Rms() const {
    if (data_.empty()) return 0;
    double sum = 0;
    for (float s : data_) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(data_.size())));
}

void SampleBuffer::NormalizePeak(float peak) {
    float p = Peak();
    if (p > 1e-9f) Scale(peak / p);
}

void PanGains(float pan, float& left, float& right) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    float a = (pan + 1.0f) * 0.78539816f;
    left = std::cos(a);
    right = std::sin(a);
}

}  // namespace engine::synth
