/*
 * Produces one waveform sample per call from a phase counted in turns. Next shapes the current
 * phase, then advances it by hz over the sample rate, so the phase and the held noise value carry
 * over from call to call. Sine reads an interpolated table, while saw and square get their edges
 * smoothed by PolyBlep.
 */
#include "engine/audio/synth/oscillator.h"

#include <array>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine::synth {
namespace {

constexpr int kTableSize = 4096;

// Holds one entry more than the cycle has steps, so interpolation can read t[i + 1] at the last
// index.
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(6.283185307179586 * i / kTableSize));
        return t;
    }();
    return table;
}

// Removes the aliasing of a hard edge: t is the phase, dt the phase step.
float PolyBlep(float t, float dt) {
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

}  // namespace

float FastSine01(float phase01) {
    const auto& t = SineTable();
    float p = phase01 - std::floor(phase01);
    float x = p * kTableSize;
    int i = static_cast<int>(x);
    // A tiny negative phase can round to p = 1, which would index past the last interval.
    if (i >= kTableSize) i = kTableSize - 1;
    float f = x - static_cast<float>(i);
    return t[i] + (t[i + 1] - t[i]) * f;
}

Oscillator::Oscillator(Waveform wave, uint32_t noiseSeed, float pulseWidth)
    : wave_(wave), pulseWidth_(pulseWidth < 0.05f ? 0.05f : pulseWidth > 0.95f ? 0.95f : pulseWidth),
      noise_(noiseSeed) {}

float Oscillator::Next(float hz) {
    float dt = hz / static_cast<float>(kSampleRate);
    if (dt < 0) dt = -dt;
    // Below half a turn the two PolyBlep zones, after and before an edge, cannot overlap. Noise is
    // exempt, since a dt of 1 or more asks for a fresh value each sample.
    if (dt > 0.49f && wave_ != Waveform::Noise) dt = 0.49f;
    float p = phase_;
    float out = 0;
    switch (wave_) {
        case Waveform::Sine:
            out = FastSine01(p);
            break;
        case Waveform::Triangle:
            out = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
            break;
        case Waveform::Saw:
            out = 2.0f * p - 1.0f - PolyBlep(p, dt);
            break;
        case Waveform::Square: {
            out = p < pulseWidth_ ? 1.0f : -1.0f;
            out += PolyBlep(p, dt);
            // Phase measured from the falling edge: width 0.25 and p = 0.1 give q = 0.85.
            float q = p - pulseWidth_;
            if (q < 0) q += 1.0f;
            out -= PolyBlep(q, dt);
            break;
        }
        case Waveform::Noise:
            // At or above the sample rate every sample is fresh white noise.
            if (dt >= 1.0f || p + dt >= 1.0f || !holding_) held_ = noise_.Next();
            holding_ = true;
            out = held_;
            break;
    }
    p += dt;
    if (p >= 1.0f) p -= static_cast<float>(static_cast<int>(p));
    phase_ = p;
    return out;
}

}  // namespace engine::synth
