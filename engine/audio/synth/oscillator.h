#pragma once
#include <array>
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/noise_source.h"

namespace engine::synth {

enum class Waveform : uint8_t { Sine, Square, Triangle, Saw, Noise };

namespace detail {
inline constexpr int kSineTableSize = 4096;

// Taylor series after reducing to [-pi, pi]; exact to well below 16-bit resolution.
constexpr double ConstexprSin(double x) {
    constexpr double kPi = 3.14159265358979323846;
    while (x > kPi)
        x -= 2 * kPi;
    while (x < -kPi)
        x += 2 * kPi;
    double term = x, sum = x;
    for (int n = 1; n < 14; ++n) {
        term *= -x * x / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

// Built by the compiler, so it is the same in every build and needs no start-up work.
inline constexpr std::array<float, kSineTableSize + 1> kSineTable = [] {
    std::array<float, kSineTableSize + 1> t{};
    for (int i = 0; i <= kSineTableSize; ++i)
        t[static_cast<size_t>(i)] = static_cast<float>(ConstexprSin(6.283185307179586 * i / kSineTableSize));
    return t;
}();

// Removes the aliasing of a hard edge: t is the phase, dt the phase step.
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}
}  // namespace detail

// Sine of a phase given in turns (0..1 is one cycle), from a table.
inline float FastSine01(float phase01) {
    phase01 -= static_cast<float>(static_cast<int>(phase01));
    if (phase01 < 0) phase01 += 1.0f;
    float x = phase01 * detail::kSineTableSize;
    int i = static_cast<int>(x);
    if (i >= detail::kSineTableSize) i = detail::kSineTableSize - 1;
    float f = x - static_cast<float>(i);
    const float a = detail::kSineTable[static_cast<size_t>(i)];
    return a + (detail::kSineTable[static_cast<size_t>(i) + 1] - a) * f;
}

// One band-limited oscillator. Square and saw use polyBLEP edges so high notes stay clean;
// noise below the sample rate becomes a stepped (sample-and-hold) hiss, which gives crunch.
class Oscillator {
public:
    explicit Oscillator(Waveform wave = Waveform::Sine, uint32_t noiseSeed = 1, float pulseWidth = 0.5f)
        : wave_(wave),
          pulseWidth_(pulseWidth < 0.05f   ? 0.05f
                      : pulseWidth > 0.95f ? 0.95f
                                           : pulseWidth),
          noise_(noiseSeed) {}
    void SetPhase(float phase01) { phase_ = phase01 - static_cast<float>(static_cast<int>(phase01)); }

    // Advances by one sample at `hz` and returns the value in [-1, 1].
    float Next(float hz) {
        float dt = hz * (1.0f / static_cast<float>(kSampleRate));
        if (dt < 0) dt = -dt;
        if (dt > 0.49f && wave_ != Waveform::Noise) dt = 0.49f;
        const float p = phase_;
        float out = 0;
        switch (wave_) {
            case Waveform::Sine:
                out = FastSine01(p);
                break;
            case Waveform::Triangle:
                out = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
                break;
            case Waveform::Saw:
                out = 2.0f * p - 1.0f - detail::PolyBlep(p, dt);
                break;
            case Waveform::Square: {
                out = p < pulseWidth_ ? 1.0f : -1.0f;
                out += detail::PolyBlep(p, dt);
                float q = p - pulseWidth_;
                if (q < 0) q += 1.0f;
                out -= detail::PolyBlep(q, dt);
                break;
            }
            case Waveform::Noise:
                // At or above the sample rate every sample is fresh white noise.
                if (dt >= 1.0f || p + dt >= 1.0f || !holding_) held_ = noise_.Next();
                holding_ = true;
                out = held_;
                break;
        }
        float np = p + dt;
        if (np >= 1.0f) np -= static_cast<float>(static_cast<int>(np));
        phase_ = np;
        return out;
    }

    // Fills `n` samples at a steady `hz`; the waveform switch runs once per block.
    void Fill(float* out, int n, float hz) {
        switch (wave_) {
            case Waveform::Sine:
                FillWith(out, n, hz, [](float p, float) { return FastSine01(p); });
                break;
            case Waveform::Triangle:
                FillWith(out, n, hz,
                         [](float p, float) { return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p; });
                break;
            case Waveform::Saw:
                FillWith(out, n, hz,
                         [](float p, float dt) { return 2.0f * p - 1.0f - detail::PolyBlep(p, dt); });
                break;
            case Waveform::Noise:
                if (hz >= static_cast<float>(kSampleRate)) {
                    for (int i = 0; i < n; ++i)
                        out[i] = noise_.Next();
                    break;
                }
                [[fallthrough]];
            default:
                for (int i = 0; i < n; ++i)
                    out[i] = Next(hz);
                break;
        }
    }

private:
    template <class F>
    void FillWith(float* out, int n, float hz, F wave) {
        float dt = hz * (1.0f / static_cast<float>(kSampleRate));
        if (dt < 0) dt = -dt;
        if (dt > 0.49f) dt = 0.49f;
        float p = phase_;
        for (int i = 0; i < n; ++i) {
            out[i] = wave(p, dt);
            p += dt;
            if (p >= 1.0f) p -= 1.0f;
        }
        phase_ = p;
    }

    Waveform wave_;
    float pulseWidth_;
    float phase_ = 0;
    float held_ = 0;
    bool holding_ = false;
    NoiseSource noise_;
};

}  // namespace engine::synth
