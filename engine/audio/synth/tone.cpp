#include "engine/audio/synth/tone.h"

#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine::synth {
namespace {

constexpr int kFilterRetune = 16;  // samples between filter coefficient updates during a sweep

// tanh-like curve without the cost of tanh; flat beyond +-3.
float SoftClip(float x) {
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

// Per-sample multiplier that walks `from` to `to` in `frames` steps.
double StepRatio(float from, float to, double frames) {
    if (from <= 0 || to <= 0 || frames < 1) return 1.0;
    return std::pow(static_cast<double>(to) / from, 1.0 / frames);
}

}  // namespace

void RenderTone(const ToneDef& def, SampleBuffer& out, float atSeconds, float gainScale) {
    const float sr = static_cast<float>(kSampleRate);
    const float total = def.length();
    if (total <= 0 || def.gain * gainScale == 0) return;
    const size_t frames = static_cast<size_t>(std::ceil(total * sr));
    const size_t start = static_cast<size_t>(std::lround(std::max(0.0f, atSeconds) * sr));

    float gl = 1, gr = 1;
    if (out.channels() == 2) PanGains(def.pan, gl, gr);

    Oscillator osc(def.wave, def.seed, def.pulseWidth);
    Oscillator osc2(def.wave, def.seed * 2654435761u + 7u, def.pulseWidth);
    osc2.SetPhase(0.37f);
    const bool unison = def.detuneCents > 0;
    const float detune = unison ? std::exp2(def.detuneCents / 1200.0f) : 1.0f;

    const double glideFrames = (def.glideTime > 0 ? def.glideTime : std::max(def.hold, 1e-3f)) * sr;
    const double pitchStep = StepRatio(def.startHz, def.endHz, glideFrames);
    double hz = def.startHz;

    BiquadFilter filter;
    const bool sweeping = def.filter != FilterKind::None && def.cutoffStartHz != def.cutoffEndHz;
    const double cutoffFrames = (def.cutoffTime > 0 ? def.cutoffTime : total) * sr;
    const double cutoffStep = StepRatio(def.cutoffStartHz, def.cutoffEndHz, cutoffFrames / kFilterRetune);
    double cutoff = def.cutoffStartHz;
    filter.Set(def.filter, static_cast<float>(cutoff), def.resonance);

    const float vibDepth = def.vibratoCents * 0.000577623f;  // cents to a frequency factor, near enough
    const float vibStep = def.vibratoHz / sr;
    const float tremStep = def.tremoloHz / sr;
    const float driveNorm = def.drive > 0 ? 1.0f / SoftClip(1.0f + def.drive) : 1.0f;
    const float gain = def.gain * gainScale;

    float vibPhase = 0, tremPhase = 0.25f;  // tremolo starts at full level
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / sr;
        const float level = def.env.Level(t, def.hold);
        float f = static_cast<float>(hz);
        if (vibDepth != 0) {
            // Vibrato fades in over the first 0.15 s, as a player would let it.
            float fadeIn = t < 0.15f ? t / 0.15f : 1.0f;
            f *= 1.0f + vibDepth * fadeIn * FastSine01(vibPhase);
            vibPhase += vibStep;
        }
        float s = osc.Next(f);
        if (unison) s = 0.5f * (s + osc2.Next(f * detune));
        if (def.filter != FilterKind::None) {
            if (sweeping && i % kFilterRetune == 0 && i / kFilterRetune < cutoffFrames / kFilterRetune) {
                cutoff *= cutoffStep;
                filter.Set(def.filter, static_cast<float>(cutoff), def.resonance);
            }
            s = filter.Process(s);
        }
        if (def.drive > 0) s = SoftClip(s * (1.0f + def.drive)) * driveNorm;
        if (def.tremoloDepth > 0) {
            s *= 1.0f - def.tremoloDepth * 0.5f * (1.0f - FastSine01(tremPhase));
            tremPhase += tremStep;
        }
        out.Add(start + i, s * level * gain, gl, gr);
        if (static_cast<double>(i) < glideFrames) hz *= pitchStep;
    }
}

}  // namespace engine::synth
