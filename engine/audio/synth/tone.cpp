#include "engine/audio/synth/tone.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine::synth {
namespace {

// Pitch, envelope, filter and modulation move once per block and the oscillator runs steady
// inside it. 32 samples is 0.7 ms: far too short to hear the steps, and it keeps start-up
// synthesis quick.
constexpr int kBlock = 32;

// tanh-like curve without the cost of tanh; flat beyond +-3.
float SoftClip(float x) {
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

// Multiplier per block that walks `from` to `to` over `frames` samples.
double BlockRatio(float from, float to, double frames) {
    if (from <= 0 || to <= 0 || frames < 1) return 1.0;
    return std::pow(static_cast<double>(to) / from, kBlock / frames);
}

}  // namespace

void RenderTone(const ToneDef& def, SampleBuffer& out, float atSeconds, float gainScale) {
    const float sr = static_cast<float>(kSampleRate);
    const float total = def.length();
    const float gain = def.gain * gainScale;
    if (total <= 0 || gain == 0) return;
    const size_t frames = static_cast<size_t>(std::ceil(total * sr));
    const size_t start = static_cast<size_t>(std::lround(std::max(0.0f, atSeconds) * sr));

    float gl = 1, gr = 1;
    if (out.channels() == 2) PanGains(def.pan, gl, gr);

    Oscillator osc(def.wave, def.seed, def.pulseWidth);
    Oscillator osc2(def.wave, def.seed * 2654435761u + 7u, def.pulseWidth);
    osc2.SetPhase(0.37f);
    const bool unison = def.detuneCents > 0;
    const float detune = unison ? std::exp2(def.detuneCents / 1200.0f) : 1.0f;

    const double glideFrames =
        (def.glideTime > 0 ? def.glideTime : std::max(def.env.Gate(def.hold), 1e-3f)) * sr;
    const double pitchStep = BlockRatio(def.startHz, def.endHz, glideFrames);
    // The pitch of a block is the one at its middle, so a glide ends where it should.
    double hz = def.startHz * std::sqrt(pitchStep);

    BiquadFilter filter;
    const bool sweeping = def.filter != FilterKind::None && def.cutoffStartHz != def.cutoffEndHz;
    const double cutoffFrames = (def.cutoffTime > 0 ? def.cutoffTime : total) * sr;
    const double cutoffStep = BlockRatio(def.cutoffStartHz, def.cutoffEndHz, cutoffFrames);
    double cutoff = def.cutoffStartHz;
    filter.Set(def.filter, static_cast<float>(cutoff), def.resonance);

    const float vibDepth = def.vibratoCents * 0.000577623f;  // cents to a frequency factor, near enough
    const float vibStep = def.vibratoHz * kBlock / sr;
    const float tremStep = def.tremoloHz * kBlock / sr;
    const float driveIn = 1.0f + def.drive;
    const float driveNorm = def.drive > 0 ? 1.0f / SoftClip(driveIn) : 1.0f;
    const float invSr = 1.0f / sr;

    float buf[kBlock], buf2[kBlock];
    float vibPhase = 0, tremPhase = 0.25f;  // tremolo starts at full level
    float levelStart = 0;
    for (size_t b = 0; b < frames; b += kBlock) {
        const int n = static_cast<int>(std::min<size_t>(kBlock, frames - b));
        const float tEnd = static_cast<float>(b + static_cast<size_t>(n)) * invSr;
        const float levelEnd = def.env.Level(tEnd, def.hold);

        float f = static_cast<float>(hz);
        if (vibDepth != 0) {
            // Vibrato fades in over the first 0.15 s, as a player would let it.
            const float t = static_cast<float>(b) * invSr;
            const float fadeIn = t < 0.15f ? t / 0.15f : 1.0f;
            f *= 1.0f + vibDepth * fadeIn * FastSine01(vibPhase);
            vibPhase += vibStep;
        }
        osc.Fill(buf, n, f);
        if (unison) {
            osc2.Fill(buf2, n, f * detune);
            for (int i = 0; i < n; ++i)
                buf[i] = 0.5f * (buf[i] + buf2[i]);
        }
        if (def.filter != FilterKind::None) {
            if (sweeping && static_cast<double>(b) < cutoffFrames) {
                cutoff *= cutoffStep;
                filter.Set(def.filter, static_cast<float>(cutoff), def.resonance);
            }
            filter.ProcessBlock(buf, n);
        }
        if (def.drive > 0)
            for (int i = 0; i < n; ++i)
                buf[i] = SoftClip(buf[i] * driveIn) * driveNorm;

        float g0 = levelStart * gain, g1 = levelEnd * gain;
        if (def.tremoloDepth > 0) {
            const float t0 = 1.0f - def.tremoloDepth * 0.5f * (1.0f - FastSine01(tremPhase));
            tremPhase += tremStep;
            const float t1 = 1.0f - def.tremoloDepth * 0.5f * (1.0f - FastSine01(tremPhase));
            g0 *= t0;
            g1 *= t1;
        }
        // The level ramps across the block, so the envelope never steps.
        const float dg = (g1 - g0) / static_cast<float>(n);
        out.AddRamp(start + b, buf, n, g0, dg, gl, gr);

        levelStart = levelEnd;
        if (static_cast<double>(b) < glideFrames) hz *= pitchStep;
    }
}

}  // namespace engine::synth
