#pragma once
#include <cstdint>

#include "engine/audio/synth/biquad_filter.h"
#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/sample_buffer.h"

namespace engine::synth {

// Everything one voice needs: an oscillator with a pitch glide, vibrato and tremolo, an
// envelope, an optional swept filter and a little saturation. Defaults live here; recipes set
// only what they change, through the chained setters:
//   Tone(Waveform::Square).Pitch(900, 300).Hold(0.08f).Shape(0.002f, 0.05f, 0, 0.03f)
struct ToneDef {
    Waveform wave = Waveform::Sine;
    float startHz = 440, endHz = 440;  // exponential glide from start to end
    float glideTime = 0;               // seconds the glide takes; 0 spreads it over the hold
    float hold = 0.2f;                 // seconds the note is held before its release
    Adsr env{};
    float gain = 0.5f;
    float pan = 0;  // -1 left .. 1 right; ignored when rendering mono
    float pulseWidth = 0.5f;
    float vibratoHz = 0, vibratoCents = 0;
    float tremoloHz = 0, tremoloDepth = 0;  // depth 0..1
    float detuneCents = 0;                  // > 0 adds a second, detuned oscillator
    FilterKind filter = FilterKind::None;
    float cutoffStartHz = 2000, cutoffEndHz = 2000;
    float cutoffTime = 0;  // seconds of the cutoff sweep; 0 spreads it over the whole note
    float resonance = 0.7071f;
    float drive = 0;  // soft saturation amount, 0 = clean
    uint32_t seed = 1;

    ToneDef& Wave(Waveform w) {
        wave = w;
        return *this;
    }
    ToneDef& Pitch(float hz) {
        startHz = endHz = hz;
        return *this;
    }
    ToneDef& Pitch(float fromHz, float toHz, float seconds = 0) {
        startHz = fromHz;
        endHz = toHz;
        glideTime = seconds;
        return *this;
    }
    ToneDef& Hold(float seconds) {
        hold = seconds;
        return *this;
    }
    ToneDef& Shape(float a, float d, float s, float r) {
        env = {a, d, s, r};
        return *this;
    }
    ToneDef& Shape(const Adsr& e) {
        env = e;
        return *this;
    }
    ToneDef& Gain(float g) {
        gain = g;
        return *this;
    }
    ToneDef& Pan(float p) {
        pan = p;
        return *this;
    }
    ToneDef& Pulse(float width) {
        pulseWidth = width;
        return *this;
    }
    ToneDef& Vibrato(float hz, float cents) {
        vibratoHz = hz;
        vibratoCents = cents;
        return *this;
    }
    ToneDef& Tremolo(float hz, float depth) {
        tremoloHz = hz;
        tremoloDepth = depth;
        return *this;
    }
    ToneDef& Detune(float cents) {
        detuneCents = cents;
        return *this;
    }
    ToneDef& LowPass(float fromHz, float toHz = -1, float seconds = 0) {
        return Filter(FilterKind::LowPass, fromHz, toHz, seconds);
    }
    ToneDef& HighPass(float fromHz, float toHz = -1, float seconds = 0) {
        return Filter(FilterKind::HighPass, fromHz, toHz, seconds);
    }
    ToneDef& BandPass(float fromHz, float toHz = -1, float seconds = 0) {
        return Filter(FilterKind::BandPass, fromHz, toHz, seconds);
    }
    ToneDef& Filter(FilterKind k, float fromHz, float toHz, float seconds) {
        filter = k;
        cutoffStartHz = fromHz;
        cutoffEndHz = toHz < 0 ? fromHz : toHz;
        cutoffTime = seconds;
        return *this;
    }
    ToneDef& Resonance(float q) {
        resonance = q;
        return *this;
    }
    ToneDef& Drive(float amount) {
        drive = amount;
        return *this;
    }
    ToneDef& Seed(uint32_t s) {
        seed = s;
        return *this;
    }

    float length() const { return env.Length(hold); }
};

inline ToneDef Tone(Waveform w = Waveform::Sine) {
    return ToneDef{}.Wave(w);
}

// Adds the voice to `out` starting `atSeconds` in. `gainScale` multiplies the voice's gain.
void RenderTone(const ToneDef& def, SampleBuffer& out, float atSeconds, float gainScale = 1.0f);

}  // namespace engine::synth
