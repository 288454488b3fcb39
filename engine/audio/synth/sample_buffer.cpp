/*
 * Stores the sound being built and adds material into it. AddRamp and Mix sum onto what is already
 * there, so voices can be laid over each other in separate calls, and both either wrap or drop
 * whatever passes the end. Peak and Rms measure across all channels together, which lets
 * NormalizePeak keep the stereo balance.
 */
#include "engine/audio/synth/sample_buffer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

// Any channel count but 2 becomes mono. An empty buffer never wraps, so frames_ is never zero
// where it is used as a divisor.
SampleBuffer::SampleBuffer(int channels, size_t frames, bool wrap)
    : channels_(channels == 2 ? 2 : 1),
      frames_(frames),
      wrap_(wrap && frames > 0),
      data_(frames * static_cast<size_t>(channels_), 0.0f) {}

float SampleBuffer::seconds() const {
    return static_cast<float>(frames_) / static_cast<float>(kSampleRate);
}

// Works in stretches that stop at the buffer's end, so the inner loops need no wrap check. The
// ramp counts from done + i + 1, not from the stretch, so the gain runs on smoothly across the
// loop point.
void SampleBuffer::AddRamp(size_t frame, const float* values, int n, float g0, float dg, float gainLeft,
                           float gainRight) {
    if (frames_ == 0) return;
    int done = 0;
    while (done < n) {
        size_t f = frame + static_cast<size_t>(done);
        if (f >= frames_) {
            if (!wrap_) return;
            f %= frames_;
        }
        // The stretch that fits before the end of the buffer.
        const int run = static_cast<int>(std::min<size_t>(static_cast<size_t>(n - done), frames_ - f));
        float* d = data_.data() + f * static_cast<size_t>(channels_);
        if (channels_ == 1) {
            for (int i = 0; i < run; ++i)
                d[i] += values[done + i] * (g0 + dg * static_cast<float>(done + i + 1));
        } else {
            for (int i = 0; i < run; ++i) {
                const float v = values[done + i] * (g0 + dg * static_cast<float>(done + i + 1));
                d[2 * i] += v * gainLeft;
                d[2 * i + 1] += v * gainRight;
            }
        }
        done += run;
    }
}

void SampleBuffer::Mix(const SampleBuffer& other, size_t frame, float gain) {
    for (size_t i = 0; i < other.frames(); ++i) {
        size_t f = frame + i;
        if (f >= frames_) {
            if (!wrap_) break;
            f %= frames_;
        }
        if (channels_ == other.channels()) {
            for (int c = 0; c < channels_; ++c)
                data_[f * channels_ + c] += other.At(i, c) * gain;
        } else if (channels_ == 2) {
            // Mono goes to both sides at the full gain, without the pan law.
            float v = other.At(i, 0) * gain;
            data_[f * 2] += v;
            data_[f * 2 + 1] += v;
        } else {
            // Averaging the sides keeps the level of a signal that is equal in both.
            data_[f] += 0.5f * (other.At(i, 0) + other.At(i, 1)) * gain;
        }
    }
}

void SampleBuffer::Scale(float gain) {
    for (float& s : data_)
        s *= gain;
}

float SampleBuffer::Peak() const {
    float p = 0;
    for (float s : data_)
        p = std::max(p, std::fabs(s));
    return p;
}

float SampleBuffer::Rms() const {
    if (data_.empty()) return 0;
    // Summed in double, since a long float total would swallow small squares.
    double sum = 0;
    for (float s : data_)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(data_.size())));
}

void SampleBuffer::NormalizePeak(float peak) {
    float p = Peak();
    if (p > 1e-9f) Scale(peak / p);
}

void PanGains(float pan, float& left, float& right) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Maps -1..1 to 0..pi/2, so the squared gains sum to 1; centre gives about 0.707 on each side.
    float a = (pan + 1.0f) * 0.78539816f;
    left = std::cos(a);
    right = std::sin(a);
}

}  // namespace engine::synth
