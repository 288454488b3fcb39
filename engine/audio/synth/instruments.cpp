/*
 * Holds the sound recipes, each returning a fresh ToneDef that the caller can adjust further. The
 * drums set their own pitch and a zero hold, while the melodic recipes from SoftLead on leave the
 * pitch unset. Struck and plucked sounds have a sustain of 0, so Adsr::Gate lets them ring through
 * attack and decay whatever the hold; the leads, pads and basses sustain and depend on the note's
 * length.
 */
#include "engine/audio/synth/instruments.h"

#include "engine/audio/audio_clip.h"

namespace engine::synth::instruments {

// With a gate of 0, Adsr stretches this shape to 0.002 + 0.3 = 0.302 s, and the release brings its
// length to 0.332 s.
ToneDef Kick() {
    return Tone(Waveform::Sine)
        .Pitch(150, 45, 0.08f)
        .Hold(0)
        .Shape(Adsr::Pluck(0.3f, 0.03f))
        .Drive(0.5f)
        .Gain(0.9f);
}
ToneDef SnareBody() {
    return Tone(Waveform::Triangle).Pitch(190, 160).Hold(0).Shape(Adsr::Pluck(0.08f)).Gain(0.35f);
}
// Started together with SnareBody, the noise rings longer: 0.152 s against 0.082 s before the
// release.
ToneDef SnareNoise() {
    return Tone(Waveform::Noise)
        .Pitch(kSampleRate)
        .Hold(0)
        .Shape(Adsr::Pluck(0.15f))
        .HighPass(1500)
        .Gain(0.45f)
        .Pan(0.1f);
}
ToneDef Hat() {
    return Tone(Waveform::Noise)
        .Pitch(kSampleRate)
        .Hold(0)
        .Shape(Adsr::Pluck(0.03f, 0.01f))
        .HighPass(7000)
        .Gain(0.22f)
        .Pan(0.35f);
}
ToneDef OpenHat() {
    return Tone(Waveform::Noise)
        .Pitch(kSampleRate)
        .Hold(0)
        .Shape(Adsr::Pluck(0.15f))
        .HighPass(6000)
        .Gain(0.16f)
        .Pan(0.35f);
}
// Spelled out instead of using Pluck, whose attack is fixed at 0.002 s, to get a softer start.
ToneDef Shaker() {
    return Tone(Waveform::Noise)
        .Pitch(kSampleRate)
        .Hold(0)
        .Shape(0.01f, 0.04f, 0, 0.01f)
        .BandPass(6000)
        .Resonance(1)
        .Gain(0.3f)
        .Pan(-0.4f);
}
ToneDef Rim() {
    return Tone(Waveform::Triangle)
        .Pitch(1600)
        .Hold(0)
        .Shape(Adsr::Pluck(0.03f, 0.01f))
        .Gain(0.25f)
        .Pan(-0.2f);
}
// The second pitch follows the first, so toms of different sizes keep the same interval: 100 Hz is
// paired with 60 Hz.
ToneDef Tom(float hz) {
    return Tone(Waveform::Sine).Pitch(hz, hz * 0.6f, 0.15f).Hold(0).Shape(Adsr::Pluck(0.22f)).Gain(0.6f);
}
ToneDef Sleigh() {
    return Tone(Waveform::Noise)
        .Pitch(kSampleRate)
        .Hold(0)
        .Shape(Adsr::Pluck(0.12f))
        .HighPass(8000)
        .Tremolo(40, 0.7f)
        .Gain(0.2f)
        .Pan(0.3f);
}

ToneDef SoftLead() {
    return Tone(Waveform::Triangle).Shape(0.01f, 0.1f, 0.7f, 0.12f).Vibrato(5.5f, 12).Gain(0.3f);
}
ToneDef SquareLead() {
    return Tone(Waveform::Square)
        .Pulse(0.3f)
        .Shape(0.005f, 0.08f, 0.6f, 0.06f)
        .LowPass(3200)
        .Gain(0.16f)
        .Pan(0.1f);
}
ToneDef SawLead() {
    return Tone(Waveform::Saw)
        .Shape(0.01f, 0.1f, 0.7f, 0.08f)
        .LowPass(2400)
        .Detune(8)
        .Vibrato(5, 8)
        .Gain(0.16f);
}
ToneDef Bell() {
    return Tone(Waveform::Sine).Hold(0).Shape(Adsr::Pluck(0.9f, 0.1f)).Gain(0.3f).Pan(0.15f);
}
// Far quieter and shorter than Bell, so as a layer over it this colours the strike and leaves the
// tail to Bell.
ToneDef BellShimmer() {
    return Tone(Waveform::Sine).Hold(0).Shape(Adsr::Pluck(0.25f, 0.05f)).Gain(0.07f).Pan(0.25f);
}
ToneDef Marimba() {
    return Tone(Waveform::Sine).Hold(0).Shape(Adsr::Pluck(0.3f, 0.05f)).Gain(0.35f).Pan(-0.1f);
}
ToneDef MarimbaTone() {
    return Tone(Waveform::Sine).Hold(0).Shape(Adsr::Pluck(0.04f, 0.01f)).Gain(0.08f).Pan(-0.1f);
}
ToneDef Pizzicato() {
    return Tone(Waveform::Triangle)
        .Hold(0)
        .Shape(Adsr::Pluck(0.18f, 0.03f))
        .LowPass(2500)
        .Gain(0.35f)
        .Pan(-0.2f);
}
// With a sustain above 0 the hold is not stretched, so a note shorter than the 0.4 s attack never
// reaches full level: held for 0.2 s, it releases from 0.5.
ToneDef Pad() {
    return Tone(Waveform::Saw).Shape(0.4f, 0.3f, 0.7f, 0.6f).LowPass(1100).Detune(11).Gain(0.07f);
}
ToneDef WarmPad() {
    return Tone(Waveform::Triangle).Shape(0.5f, 0.3f, 0.8f, 0.8f).Detune(7).Gain(0.09f);
}
ToneDef Bass() {
    return Tone(Waveform::Triangle).Shape(0.004f, 0.2f, 0.5f, 0.06f).Gain(0.45f);
}
ToneDef DriveBass() {
    return Tone(Waveform::Saw).Shape(0.003f, 0.12f, 0.5f, 0.04f).LowPass(700).Drive(1.5f).Gain(0.22f);
}
// Each note lasts 0.142 s with its release, so notes spaced wider than that do not overlap.
ToneDef Arp() {
    return Tone(Waveform::Saw).Hold(0).Shape(Adsr::Pluck(0.12f, 0.02f)).LowPass(2200).Gain(0.08f).Pan(-0.3f);
}

}  // namespace engine::synth::instruments
