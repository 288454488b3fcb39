// The short cues of the game. Each is a few stacked voices; levels inside a recipe set the
// balance of its layers, and the recipe's peak sets how loud it sits against the others.
#include <array>

#include "engine/audio/clip_recipe.h"
#include "engine/audio/synth/effects.h"
#include "engine/audio/synth/layers.h"
#include "engine/audio/synth/notes.h"
#include "engine/audio/synth/sequencer.h"

namespace engine {
namespace {

using namespace synth;

constexpr Waveform kSine = Waveform::Sine;
constexpr Waveform kSquare = Waveform::Square;
constexpr Waveform kTri = Waveform::Triangle;
constexpr Waveform kSaw = Waveform::Saw;
constexpr Waveform kNoise = Waveform::Noise;

// Turns a note name into a MIDI number and that into Hz, so note names can stand wherever a recipe
// takes a frequency.
float N(const char* note) {
    return MidiHz(static_cast<float>(ParseNote(note)));
}

// A struck piece of metal: inharmonic partials that die away, the higher ones sooner.
void AddMetal(Layers& l, float hz, float decay, float gain, float at = 0) {
    // The ratios are not whole numbers, which is what makes the sound metal rather than a musical
    // note. A 1150 Hz strike has partials at 1150, 2783 and 4393 Hz.
    static constexpr float kRatios[3] = {1.0f, 2.42f, 3.82f};
    static constexpr float kGains[3] = {1.0f, 0.55f, 0.32f};
    // The decay is divided by 1, 1.6 and 2.2 in turn, so 0.25 s becomes about 0.25, 0.16 and 0.11
    // s.
    for (int i = 0; i < 3; ++i)
        l.Add(Tone(kSine).Pitch(hz * kRatios[i]).Hold(0).Shape(Adsr::Pluck(decay / (1.0f + i * 0.6f), 0.01f)),
              at, gain * kGains[i]);
}

// A short burst of white noise through a filter: clicks, puffs, splats.
ToneDef Burst(FilterKind kind, float hz, float decay, float q = 0.7071f) {
    // Start and end cutoff are the same, so the filter stands still. The definition comes back by
    // value, and callers can chain further settings such as Seed() on it.
    return Tone(kNoise)
        .Pitch(kSampleRate)
        .Hold(0)
        .Shape(Adsr::Pluck(decay, 0.01f))
        .Filter(kind, hz, hz, 0)
        .Resonance(q);
}

// Shared last step of the layered cues. The fades, about 22 frames in and 176 out, bring both ends
// to zero so that the cue does not click. The fade-in is kept much shorter because a longer one
// would soften the attack.
SampleBuffer Finish(const Layers& l) {
    SampleBuffer b = l.Render();
    FadeEdges(b, 0.0005f, 0.004f);
    return b;
}

SampleBuffer ButtonClick() {
    Layers l;
    // Add takes the tone, its start in seconds and its gain. All three layers start together here:
    // a falling blip, a fixed body and a tick of noise.
    l.Add(Tone(kSine).Pitch(1800, 1150, 0.02f).Hold(0.012f).Shape(0.001f, 0.03f, 0, 0.02f), 0, 0.6f);
    l.Add(Tone(kTri).Pitch(900).Hold(0).Shape(Adsr::Pluck(0.025f)), 0, 0.3f);
    l.Add(Burst(FilterKind::HighPass, 4000, 0.006f), 0, 0.2f);
    return Finish(l);
}

SampleBuffer CardSelect() {
    Layers l;
    // Two notes a fifth apart, E then B 0.06 s later. Each is a triangle with a quieter sine an
    // octave below, 0.3 against 0.5; move a pair together or the octave breaks.
    l.Add(Tone(kTri).Pitch(N("E6")).Hold(0.02f).Shape(Adsr::Pluck(0.09f, 0.03f)), 0, 0.5f);
    l.Add(Tone(kSine).Pitch(N("E5")).Hold(0.02f).Shape(Adsr::Pluck(0.08f, 0.03f)), 0, 0.3f);
    l.Add(Tone(kTri).Pitch(N("B6")).Hold(0.03f).Shape(Adsr::Pluck(0.12f, 0.04f)), 0.06f, 0.5f);
    l.Add(Tone(kSine).Pitch(N("B5")).Hold(0.03f).Shape(Adsr::Pluck(0.1f, 0.04f)), 0.06f, 0.3f);
    return Finish(l);
}

SampleBuffer CardPlace() {
    Layers l;
    // The fast fall from 220 to 70 Hz is heard as a thump and not as a note.
    l.Add(Tone(kSine).Pitch(220, 70, 0.08f).Hold(0.05f).Shape(Adsr::Pluck(0.15f, 0.03f)), 0, 0.9f);
    // The cutoff closes from 1200 to 300 Hz as the noise dies, so the slap gets duller towards its
    // end.
    l.Add(Tone(kNoise).Pitch(kSampleRate).Hold(0).Shape(Adsr::Pluck(0.06f)).LowPass(1200, 300), 0, 0.35f);
    l.Add(Tone(kTri).Pitch(2400).Hold(0).Shape(Adsr::Pluck(0.012f)), 0, 0.1f);
    return Finish(l);
}

SampleBuffer PageTurning() {
    Layers l;
    // The band sweeps from 800 up to 3500 Hz in 0.3 s, which is heard as the sheet moving.
    l.Add(Tone(kNoise)
              .Pitch(kSampleRate)
              .Hold(0.2f)
              .Shape(0.12f, 0.1f, 0.4f, 0.15f)
              .BandPass(800, 3500, 0.3f)
              .Resonance(1.2f),
          0, 0.9f);
    // The flick of the page landing, placed at 0.28 s when the sweep is nearly over.
    l.Add(Burst(FilterKind::HighPass, 5000, 0.04f), 0.28f, 0.25f);
    return Finish(l);
}

// Summoner: a rising bell arpeggio over a soft swell.
SampleBuffer AttackCharacter1() {
    Layers l;
    const char* notes[] = {"C6", "E6", "G6", "C7"};
    // Notes start at 0, 0.05, 0.10 and 0.15 s but decay over 0.25 s, so they pile up into a chord
    // instead of sounding one by one.
    for (int i = 0; i < 4; ++i)
        l.Add(Tone(kSine).Pitch(N(notes[i])).Hold(0).Shape(Adsr::Pluck(0.25f, 0.05f)).Vibrato(6, 15),
              i * 0.05f, 0.35f);
    // The same chord's root, lower and with a slower attack, holds the bells together.
    l.Add(Tone(kTri).Pitch(N("C5")).Hold(0.2f).Shape(0.05f, 0.1f, 0.5f, 0.2f), 0, 0.2f);
    return Finish(l);
}

// Pea-like shooter: a quick falling "pew".
SampleBuffer AttackCharacter2() {
    Layers l;
    // Pitch and cutoff fall together, so the shot darkens as it drops.
    l.Add(Tone(kSquare)
              .Pulse(0.3f)
              .Pitch(880, 330, 0.09f)
              .Hold(0.05f)
              .Shape(0.002f, 0.08f, 0, 0.03f)
              .LowPass(4000, 1500),
          0, 0.45f);
    l.Add(Burst(FilterKind::HighPass, 2000, 0.03f), 0, 0.12f);
    return Finish(l);
}

// Three pops of slightly different pitch, drawn at random by the cue player.
SampleBuffer Pop(float fromHz, float toHz, uint32_t seed) {
    Layers l;
    l.Add(Tone(kSine).Pitch(fromHz, toHz, 0.07f).Hold(0.04f).Shape(Adsr::Pluck(0.09f, 0.02f)), 0, 0.7f);
    // An octave above the starting pitch and without a glide: it only sharpens the first 20 ms.
    l.Add(Tone(kTri).Pitch(fromHz * 2).Hold(0).Shape(Adsr::Pluck(0.02f)), 0, 0.2f);
    // The seed reaches this layer alone; the two tones depend on the frequencies.
    l.Add(Burst(FilterKind::LowPass, 1500, 0.02f).Seed(seed), 0, 0.15f);
    return Finish(l);
}
SampleBuffer AttackCharacter3a() {
    // The three variants start at 700, 620 and 780 Hz and use different noise seeds. Each has its
    // own entry in the table, so changing Pop() changes all of them.
    return Pop(700, 220, 3);
}
SampleBuffer AttackCharacter3b() {
    return Pop(620, 200, 5);
}
SampleBuffer AttackCharacter3c() {
    return Pop(780, 250, 7);
}

SampleBuffer AttackCharacter4() {
    Layers l;
    // A falling chirp, 1200 to 400 Hz in 0.06 s, with a narrow band of noise around 3000 Hz to
    // give it a snap.
    l.Add(Tone(kTri).Pitch(1200, 400, 0.06f).Hold(0.02f).Shape(Adsr::Pluck(0.08f, 0.02f)), 0, 0.6f);
    l.Add(Burst(FilterKind::BandPass, 3000, 0.04f, 1.5f), 0, 0.35f);
    return Finish(l);
}

// Homing shot: a rising zing.
SampleBuffer AttackCharacter5() {
    Layers l;
    // Pitch triples from 300 to 900 Hz while the cutoff opens from 1200 to 5000, so the tone
    // brightens as it climbs.
    l.Add(Tone(kSaw)
              .Pitch(300, 900, 0.12f)
              .Hold(0.1f)
              .Shape(0.005f, 0.1f, 0.2f, 0.08f)
              .LowPass(1200, 5000)
              .Detune(12),
          0, 0.35f);
    // Enters 0.03 s late at a fixed pitch, so the rise is heard before the ring.
    l.Add(Tone(kSine).Pitch(1800).Hold(0).Shape(Adsr::Pluck(0.1f, 0.03f)).Vibrato(20, 40), 0.03f, 0.15f);
    return Finish(l);
}

// Electric zap.
SampleBuffer AttackCharacter6() {
    Layers l;
    // So fast a vibrato roughens the tone instead of wobbling it. The high-pass lies above the 220
    // Hz fundamental and leaves mainly the square wave's odd harmonics, from 660 Hz up.
    l.Add(Tone(kSquare).Pitch(220).Vibrato(40, 300).Hold(0.1f).Shape(0.002f, 0.1f, 0.3f, 0.05f).HighPass(600),
          0, 0.3f);
    // At 30 Hz the tremolo flickers about four times within the 0.13 s of hold and release.
    l.Add(Tone(kNoise)
              .Pitch(kSampleRate)
              .Hold(0.08f)
              .Shape(0.001f, 0.08f, 0.2f, 0.05f)
              .HighPass(3000)
              .Tremolo(30, 0.8f),
          0, 0.25f);
    l.Add(Tone(kSine).Pitch(1500, 600, 0.1f).Hold(0).Shape(Adsr::Pluck(0.1f)), 0, 0.2f);
    return Finish(l);
}

// Lobbed throw: a soft "thunk".
SampleBuffer AttackCharacter8() {
    Layers l;
    l.Add(Tone(kSine).Pitch(260, 140, 0.1f).Hold(0.06f).Shape(Adsr::Pluck(0.14f, 0.03f)), 0, 0.6f);
    l.Add(Burst(FilterKind::LowPass, 600, 0.05f), 0, 0.3f);
    // Starts at 520 Hz, an octave above the body's 260, and is gone sooner, which marks the moment
    // of release.
    l.Add(Tone(kTri).Pitch(520, 300, 0.06f).Hold(0).Shape(Adsr::Pluck(0.06f)), 0, 0.15f);
    return Finish(l);
}

// Charm: a sparkle.
SampleBuffer AttackCharacter10() {
    Layers l;
    // The order is deliberately kept as written: the line dips from A6 to E6 before it leaps to
    // C#7. With the A5 below, the notes make an A major chord.
    const char* notes[] = {"A6", "E6", "C#7"};
    for (int i = 0; i < 3; ++i)
        l.Add(Tone(kTri).Pitch(N(notes[i])).Hold(0).Shape(Adsr::Pluck(0.3f, 0.05f)).Vibrato(6, 20), i * 0.07f,
              0.3f);
    l.Add(Tone(kSine).Pitch(N("A5")).Hold(0.15f).Shape(0.02f, 0.1f, 0.4f, 0.3f).Tremolo(12, 0.5f), 0, 0.15f);
    return Finish(l);
}

// One shot of a volley of five: short and light, as five of them start together.
SampleBuffer AttackCharacter11() {
    Layers l;
    // Falls from 1500 to 800 Hz in 0.04 s. Lengthening it would make the five shots of a volley
    // blur into each other.
    l.Add(Tone(kSquare)
              .Pulse(0.25f)
              .Pitch(1500, 800, 0.04f)
              .Hold(0.02f)
              .Shape(Adsr::Pluck(0.045f, 0.015f))
              .LowPass(5000),
          0, 0.35f);
    return Finish(l);
}

// Tree: a woody knock with a leaf rustle.
SampleBuffer AttackCharacter12() {
    Layers l;
    // The knock is this pair: a triangle that drops from 620 Hz, and a steady sine at 310, half
    // that frequency.
    l.Add(Tone(kTri).Pitch(620, 420, 0.03f).Hold(0).Shape(Adsr::Pluck(0.07f)), 0, 0.5f);
    l.Add(Tone(kSine).Pitch(310).Hold(0).Shape(Adsr::Pluck(0.09f)), 0, 0.3f);
    // The rustle starts 10 ms late so that it does not cover the edge of the knock.
    l.Add(Tone(kNoise)
              .Pitch(kSampleRate)
              .Hold(0.05f)
              .Shape(0.005f, 0.06f, 0.1f, 0.05f)
              .BandPass(2500)
              .Resonance(1.5f),
          0.01f, 0.3f);
    return Finish(l);
}

// Leaper lands: a thud with a bright edge.
SampleBuffer AttackCharacter14() {
    Layers l;
    // The body falls from 180 to 60 Hz and, at 0.8, carries most of the level.
    l.Add(Tone(kSine).Pitch(180, 60, 0.12f).Hold(0.08f).Shape(Adsr::Pluck(0.2f, 0.04f)), 0, 0.8f);
    l.Add(Tone(kNoise).Pitch(kSampleRate).Hold(0).Shape(Adsr::Pluck(0.12f)).LowPass(900, 200), 0, 0.35f);
    // Rises from 600 to 900 Hz while the body falls, so it stays audible at a gain of only 0.12.
    l.Add(Tone(kSine).Pitch(600, 900, 0.08f).Hold(0).Shape(Adsr::Pluck(0.12f)).Vibrato(12, 40), 0, 0.12f);
    return Finish(l);
}

// Chain rattle: little metallic ticks.
void AddRattle(Layers& l, float from, int ticks, float gain) {
    // Seeded afresh on each call, so a rattle does not depend on which clips were rendered before
    // it.
    NoiseSource r(99);
    // One tick every 0.03 s: seven ticks from 0.02 s put the last one at 0.20 s.
    for (int i = 0; i < ticks; ++i)
        l.Add(Tone(kTri).Pitch(3000 + 1000 * r.Unit()).Hold(0).Shape(Adsr::Pluck(0.015f, 0.005f)),
              from + i * 0.03f, gain * (0.6f + 0.4f * r.Unit()));
}

SampleBuffer AttackCharacter17a() {  // hook thrown
    Layers l;
    // The band rises from 500 to 2500 Hz as the hook flies out; the pull-back cue runs the same
    // sweep downwards.
    l.Add(Tone(kNoise)
              .Pitch(kSampleRate)
              .Hold(0.2f)
              .Shape(0.05f, 0.1f, 0.5f, 0.1f)
              .BandPass(500, 2500, 0.25f)
              .Resonance(3),
          0, 0.9f);
    AddRattle(l, 0.02f, 7, 0.12f);
    return Finish(l);
}

SampleBuffer AttackCharacter17b() {  // hook pulled back
    Layers l;
    l.Add(Tone(kNoise)
              .Pitch(kSampleRate)
              .Hold(0.2f)
              .Shape(0.05f, 0.1f, 0.5f, 0.1f)
              .BandPass(2500, 500, 0.25f)
              .Resonance(3),
          0, 0.9f);
    AddRattle(l, 0.02f, 7, 0.1f);
    // The clank of the hook arriving: 0.26 s is just after the sweep ends at 0.25 and the last
    // tick at 0.20.
    AddMetal(l, 1200, 0.12f, 0.2f, 0.26f);
    return Finish(l);
}

// Roller rolls in: a rumble.
SampleBuffer EnterCharacter18() {
    Layers l;
    // This saw and the noise below share a tremolo rate of 9 Hz, so they throb together as one
    // rolling object. Change both rates or neither.
    l.Add(Tone(kSaw)
              .Pitch(55, 62)
              .Hold(0.5f)
              .Shape(0.08f, 0.1f, 0.8f, 0.2f)
              .LowPass(300)
              .Tremolo(9, 0.6f)
              .Detune(20),
          0, 0.5f);
    l.Add(Tone(kNoise)
              .Pitch(kSampleRate)
              .Hold(0.5f)
              .Shape(0.05f, 0.1f, 0.7f, 0.2f)
              .LowPass(400)
              .Tremolo(9, 0.5f),
          0, 0.4f);
    // Has no tremolo, so some low tone remains in the gaps between the throbs.
    l.Add(Tone(kSine).Pitch(80, 120).Hold(0.5f).Shape(0.05f, 0.1f, 0.6f, 0.2f), 0, 0.3f);
    return Finish(l);
}

// A bowed string: saw through a soft filter, a slow bow attack and vibrato.
ToneDef Bow(float hz) {
    // Sets no hold; each caller chains its own. Settings chained afterwards replace those made
    // here.
    return Tone(kSaw).Pitch(hz).Shape(0.06f, 0.1f, 0.8f, 0.15f).Vibrato(5.5f, 18).LowPass(3500).Detune(6);
}

SampleBuffer AttackCharacter19a() {
    Layers l;
    l.Add(Bow(N("A4")).Hold(0.3f), 0, 0.4f);
    // Bow hair on the string: at 0.06 against 0.4 it is meant to be felt more than heard.
    l.Add(Tone(kNoise).Pitch(kSampleRate).Hold(0.25f).Shape(0.03f, 0.1f, 0.3f, 0.1f).BandPass(3000), 0,
          0.06f);
    return Finish(l);
}

SampleBuffer AttackCharacter19b() {
    Layers l;
    // The second Pitch() replaces the one given to Bow(): the note starts a semitone low on D#5
    // and slides into E5 within 0.05 s.
    l.Add(Bow(N("E5")).Pitch(N("D#5"), N("E5"), 0.05f).Hold(0.3f), 0, 0.4f);
    l.Add(Tone(kNoise).Pitch(kSampleRate).Hold(0.25f).Shape(0.03f, 0.1f, 0.3f, 0.1f).BandPass(3500), 0,
          0.06f);
    return Finish(l);
}

// A run of short bowed notes rendered as a one-shot (not a loop).
SampleBuffer StringRun(float bpm, float beatsPerNote, const char* melody, const char* bass, float seconds) {
    // Converts the wanted length into beats: 2.6 s at 150 bpm is 6.5 beats.
    Sequencer seq(bpm, seconds * bpm / 60.0f);
    ToneDef lead =
        Tone(kSaw).Shape(0.01f, 0.05f, 0.7f, 0.06f).Vibrato(6, 12).LowPass(4000).Detune(7).Gain(0.35f);
    Sequencer::LineOptions o;
    o.beatsPerStep = beatsPerNote;
    // Notes sound for 0.8 of their step. A quarter-beat step at 150 bpm is 0.1 s, so the bow stays
    // down for 0.08 s and the notes remain separate.
    o.gate = 0.8f;
    seq.Line(lead, melody, o);
    Sequencer::LineOptions b;
    b.beatsPerStep = 1;
    b.gate = 0.3f;
    seq.Line(Tone(kTri).Shape(Adsr::Pluck(0.25f, 0.05f)).Gain(0.3f), bass, b);
    // A quarter second, 11025 frames, is added so that the last notes can ring out. The buffer
    // does not wrap, as this is no loop.
    SampleBuffer buf(1, seq.loopFrames() + kSampleRate / 4);
    seq.Render(buf);
    // The 0.2 s fade-out fits inside the extra quarter second, so it touches only the tail.
    FadeEdges(buf, 0.001f, 0.2f);
    return buf;
}

SampleBuffer Rhapsody() {  // skill-1 flourish, about the length of its spray
    // The tune's last note starts at beat 5 and is held to beat 6, just inside the 6.5 beats that
    // 2.6 s gives.
    return StringRun(150, 0.25f,
                     "E5 A5 C6 E6 D6 C6 B5 A5 G#5 A5 B5 C6 D6 E6 F6 E6 D6 C6 B5 G#5 A5 - - - . . . .",
                     "A2 . E3 . A2 . E2 . A2 . . .", 2.6f);
}

SampleBuffer PerpetualMotion() {  // the sweeping laser's flight
    // A quarter beat at 170 bpm is about 0.088 s, so this runs faster than the other flourish. Its
    // length comes from the last argument and not from the number of notes.
    return StringRun(170, 0.25f,
                     "E5 F#5 G5 F#5 E5 B4 G4 B4 E5 F#5 G5 A5 B5 A5 G5 F#5 "
                     "G5 A5 B5 A5 G5 E5 C5 E5 F#5 G5 A5 G5 F#5 D#5 B4 D#5 E5 - . .",
                     "E3 B2 E3 B2 C3 A2 B2 . .", 2.3f);
}

// Portal: a shimmering rise.
SampleBuffer AttackCharacter23() {
    Layers l;
    l.Add(
        Tone(kSine).Pitch(200, 800, 0.4f).Hold(0.35f).Shape(0.1f, 0.1f, 0.6f, 0.2f).Detune(15).Vibrato(7, 30),
        0, 0.4f);
    // Noise whose band climbs from 1500 to 4000 Hz beside the rising sine, so both layers open
    // upwards.
    l.Add(Tone(kNoise)
              .Pitch(kSampleRate)
              .Hold(0.3f)
              .Shape(0.15f, 0.1f, 0.4f, 0.2f)
              .BandPass(1500, 4000)
              .Resonance(2),
          0, 0.25f);
    // Two glints, E7 and then B6, come in at 0.30 and 0.36 s, as the 0.4 s glide nears its top.
    l.Add(Tone(kTri).Pitch(N("E7")).Hold(0).Shape(Adsr::Pluck(0.2f)), 0.3f, 0.1f);
    l.Add(Tone(kTri).Pitch(N("B6")).Hold(0).Shape(Adsr::Pluck(0.2f)), 0.36f, 0.1f);
    return Finish(l);
}

// Laser shot.
SampleBuffer AttackCharacter24() {
    Layers l;
    // Pitch and cutoff fall over the same shot, 1800 to 250 Hz and 6000 to 1500, giving the
    // typical laser drop.
    l.Add(Tone(kSaw)
              .Pitch(1800, 250, 0.12f)
              .Hold(0.08f)
              .Shape(Adsr::Pluck(0.14f, 0.03f))
              .LowPass(6000, 1500)
              .Detune(10),
          0, 0.35f);
    // Starts an octave under the saw and gives the thin buzz some weight.
    l.Add(Tone(kSine).Pitch(900, 200, 0.1f).Hold(0).Shape(Adsr::Pluck(0.12f)), 0, 0.25f);
    return Finish(l);
}

// Fist: a punchy low thump with a slap on top.
SampleBuffer AttackEnemy() {
    Layers l;
    l.Add(Tone(kSine).Pitch(140, 55, 0.05f).Hold(0.03f).Shape(Adsr::Pluck(0.1f, 0.02f)), 0, 0.8f);
    // The cutoff closes from 2500 to 400 Hz in the same 0.05 s in which the thump falls, so slap
    // and thump end as one blow.
    l.Add(Tone(kNoise).Pitch(kSampleRate).Hold(0).Shape(Adsr::Pluck(0.05f)).LowPass(2500, 400, 0.05f), 0,
          0.5f);
    return Finish(l);
}

// Knock on wood.
SampleBuffer HitEnemy() {
    Layers l;
    // 900 and 420 Hz are not in a simple ratio, so the two tones sound like a block of wood and
    // not like a chord.
    l.Add(Tone(kTri).Pitch(900, 800).Hold(0).Shape(Adsr::Pluck(0.05f)), 0, 0.45f);
    l.Add(Tone(kSine).Pitch(420).Hold(0).Shape(Adsr::Pluck(0.08f)), 0, 0.45f);
    l.Add(Burst(FilterKind::BandPass, 1800, 0.02f, 2), 0, 0.4f);
    return Finish(l);
}

// A thrown object leaving the hand.
SampleBuffer Whoosh(float fromHz, float toHz, float hold, float gain, uint32_t seed) {
    Layers l;
    // The parameters shape only this noise layer. A toHz above fromHz rises, a lower one falls,
    // and the gain balances it against the fixed tone below.
    l.Add(Tone(kNoise)
              .Pitch(kSampleRate)
              .Seed(seed)
              .Hold(hold)
              .Shape(0.04f, 0.08f, 0.3f, 0.08f)
              .BandPass(fromHz, toHz)
              .Resonance(2),
          0, gain);
    l.Add(Tone(kSine).Pitch(200, 150).Hold(0).Shape(Adsr::Pluck(0.08f)), 0, 0.2f);
    return Finish(l);
}
SampleBuffer AttackJQS() {
    // Rises from 400 to 1800 Hz, so the object seems to speed up as it leaves.
    return Whoosh(400, 1800, 0.12f, 0.9f, 11);
}

// Coffin: a wooden thud and a creaking lid.
SampleBuffer AttackRLS() {
    Layers l;
    l.Add(Tone(kSine).Pitch(90, 60).Hold(0.02f).Shape(Adsr::Pluck(0.25f, 0.05f)), 0, 0.7f);
    l.Add(Burst(FilterKind::LowPass, 800, 0.1f), 0, 0.35f);
    // The creak starts 0.1 s after the thud. Its strong, fast vibrato and narrow band turn a plain
    // saw into a rubbing hinge.
    l.Add(Tone(kSaw)
              .Pitch(180, 140, 0.3f)
              .Hold(0.25f)
              .Shape(0.03f, 0.1f, 0.5f, 0.1f)
              .BandPass(1200)
              .Resonance(2)
              .Vibrato(18, 80),
          0.1f, 0.35f);
    return Finish(l);
}

// Sprint start: a revving dash.
SampleBuffer AttackKQXC() {
    Layers l;
    // Pitch climbs for exactly as long as the note is held, 0.35 s, so the motor is still revving
    // up when it is let go. Drive adds grit, and the 25 Hz tremolo the chug of the engine.
    l.Add(Tone(kSaw)
              .Pitch(90, 260, 0.35f)
              .Hold(0.35f)
              .Shape(0.02f, 0.1f, 0.7f, 0.15f)
              .LowPass(800, 2500)
              .Drive(2)
              .Tremolo(25, 0.4f),
          0, 0.3f);
    l.Add(Tone(kNoise)
              .Pitch(kSampleRate)
              .Hold(0.3f)
              .Shape(0.05f, 0.1f, 0.5f, 0.1f)
              .BandPass(600, 2000)
              .Resonance(1.5f),
          0, 0.35f);
    return Finish(l);
}

// Burrowing: dirt rumbling past.
SampleBuffer AttackSMR() {
    Layers l;
    // Noise and the 60 Hz sine share a 14 Hz tremolo, so the rumble pulses as one; keep the two
    // rates equal.
    l.Add(Tone(kNoise)
              .Pitch(kSampleRate)
              .Hold(0.35f)
              .Shape(0.05f, 0.1f, 0.7f, 0.15f)
              .LowPass(500)
              .Tremolo(14, 0.7f),
          0, 0.8f);
    l.Add(Tone(kSine).Pitch(60).Hold(0.3f).Shape(0.05f, 0.1f, 0.7f, 0.15f).Tremolo(14, 0.5f), 0, 0.3f);
    l.Add(Tone(kNoise).Pitch(800).Hold(0.3f).Shape(0.05f, 0.1f, 0.4f, 0.1f).LowPass(1500), 0, 0.12f);
    return Finish(l);
}

SampleBuffer AttackKTY1() {  // the push
    Layers l;
    // Air being shoved: the band rises from 700 to 2200 Hz in a short puff.
    l.Add(Tone(kNoise)
              .Pitch(kSampleRate)
              .Hold(0.1f)
              .Shape(0.03f, 0.06f, 0.3f, 0.06f)
              .BandPass(700, 2200)
              .Resonance(2),
          0, 0.8f);
    l.Add(Tone(kSine).Pitch(300, 500).Hold(0).Shape(Adsr::Pluck(0.08f)), 0, 0.2f);
    return Finish(l);
}

SampleBuffer AttackKTY2() {  // the bounce
    Layers l;
    // Jumps from 220 to 520 Hz, then wobbles about three times during its 0.24 s of hold and
    // release. The vibrato depth of 300, far above the 5 to 60 of most cues, is what makes it a
    // spring.
    l.Add(Tone(kSine).Pitch(220, 520, 0.05f).Vibrato(14, 300).Hold(0.16f).Shape(0.002f, 0.2f, 0.2f, 0.08f), 0,
          0.5f);
    l.Add(Tone(kSine).Pitch(120, 70).Hold(0).Shape(Adsr::Pluck(0.06f)), 0, 0.4f);
    return Finish(l);
}

// Charge impact: a heavy crash with a clank of armour.
SampleBuffer AttackQF() {
    Layers l;
    l.Add(Tone(kSine).Pitch(110, 40, 0.15f).Hold(0.1f).Shape(Adsr::Pluck(0.35f, 0.05f)).Drive(1.5f), 0, 0.8f);
    // Cutoff glide and decay both take 0.3 s, so the crash dulls as it fades.
    l.Add(Tone(kNoise).Pitch(kSampleRate).Hold(0).Shape(0.001f, 0.3f, 0, 0.1f).LowPass(3000, 300, 0.3f), 0,
          0.6f);
    // Partials at 700, 1694 and 2674 Hz, kept quiet at 0.12 so that the clank sits behind the
    // crash.
    AddMetal(l, 700, 0.25f, 0.12f);
    return Finish(l);
}

SampleBuffer BulletHit1() {
    Layers l;
    // The two bullet hits share a plan, a noise slap over a falling tone. This one uses a closing
    // low-pass and the higher tone.
    l.Add(Tone(kNoise).Pitch(kSampleRate).Hold(0).Shape(Adsr::Pluck(0.05f)).LowPass(1800, 500).Seed(21), 0,
          0.5f);
    l.Add(Tone(kSine).Pitch(320, 140, 0.04f).Hold(0).Shape(Adsr::Pluck(0.06f)), 0, 0.55f);
    return Finish(l);
}

SampleBuffer BulletHit2() {
    Layers l;
    // A fixed band around 1200 Hz and a lower tone, 260 to 120 Hz, set this hit apart from the
    // first.
    l.Add(Burst(FilterKind::BandPass, 1200, 0.045f, 1.5f).Seed(23), 0, 0.6f);
    l.Add(Tone(kSine).Pitch(260, 120, 0.05f).Hold(0).Shape(Adsr::Pluck(0.07f)), 0, 0.55f);
    return Finish(l);
}

SampleBuffer MetalHit(float hz, float decay, uint32_t seed) {
    Layers l;
    AddMetal(l, hz, decay, 0.35f);
    // A 10 ms tick marks the contact; the partials alone would start too softly.
    l.Add(Burst(FilterKind::HighPass, 3000, 0.01f).Seed(seed), 0, 0.35f);
    return Finish(l);
}
SampleBuffer MetalHit1() {
    // Higher and longer than its partner, which uses 980 Hz and 0.2 s.
    return MetalHit(1150, 0.25f, 31);
}
SampleBuffer MetalHit2() {
    return MetalHit(980, 0.2f, 37);
}

// Crackles scattered in time: fire, debris.
void AddGrains(Layers& l, uint32_t seed, int count, float from, float to, float lowHz, float highHz,
               float gain) {
    NoiseSource r(seed);
    for (int i = 0; i < count; ++i) {
        float at = from + (to - from) * r.Unit();
        // Later grains are quieter: the factor is 1.0 at `from`, 0.7 halfway and 0.4 at `to`. The
        // two times must differ, since their distance is the divisor.
        float fade = 1.0f - (at - from) / (to - from) * 0.6f;
        float hz = lowHz + (highHz - lowHz) * r.Unit();
        // Each grain gets its own seed, so the crackles are not copies of one click. The random
        // part of the gain lies between half and full for a Unit() from 0 to 1.
        l.Add(Burst(FilterKind::BandPass, hz, 0.008f + 0.03f * r.Unit(), 1.5f).Seed(seed + i), at,
              gain * fade * (0.5f + 0.5f * r.Unit()));
    }
}

// Charcoal: a soft whoomph and the crackle of embers.
SampleBuffer ExplosionBLMT() {
    Layers l;
    // Decay and cutoff glide both run 0.6 s, from 2500 down to 200 Hz, so the burst sinks into a
    // rumble.
    l.Add(Tone(kNoise).Pitch(kSampleRate).Hold(0).Shape(0.005f, 0.6f, 0, 0.2f).LowPass(2500, 200, 0.6f), 0,
          0.7f);
    l.Add(Tone(kSine).Pitch(90, 35, 0.3f).Hold(0.05f).Shape(Adsr::Pluck(0.4f, 0.05f)), 0, 0.6f);
    // 16 grains over 0.7 s, about 23 a second, starting 0.05 s in so the first blast stays clear.
    AddGrains(l, 41, 16, 0.05f, 0.75f, 1800, 5000, 0.35f);
    return Finish(l);
}

// Bomb: a big boom.
SampleBuffer ExplosionBB() {
    Layers l;
    l.Add(Tone(kNoise)
              .Pitch(kSampleRate)
              .Hold(0)
              .Shape(0.002f, 0.8f, 0, 0.3f)
              .LowPass(3500, 150, 0.9f)
              .Drive(1),
          0, 0.8f);
    // Falls from 70 to 28 Hz over 0.5 s, lower and slower than the charcoal's 90 to 35 in 0.3 s.
    // That difference makes this the bigger explosion.
    l.Add(Tone(kSine).Pitch(70, 28, 0.5f).Hold(0.2f).Shape(Adsr::Pluck(0.6f, 0.1f)), 0, 0.8f);
    l.Add(Tone(kNoise).Pitch(3000).Hold(0).Shape(Adsr::Pluck(0.3f)).LowPass(1200), 0, 0.15f);
    return Finish(l);
}

// Statue breaks: a crack, a thud, rubble.
SampleBuffer ExplosionDX() {
    Layers l;
    // The crack comes first and is over in about 0.03 s, just when the rubble begins.
    l.Add(Burst(FilterKind::HighPass, 1500, 0.03f), 0, 0.5f);
    l.Add(Tone(kSine).Pitch(120, 60, 0.1f).Hold(0.02f).Shape(Adsr::Pluck(0.2f, 0.04f)), 0, 0.5f);
    // 20 pieces between 900 and 3200 Hz, lower than the embers' 1800 to 5000, so they sound like
    // stone.
    AddGrains(l, 53, 20, 0.03f, 0.6f, 900, 3200, 0.45f);
    return Finish(l);
}

// Generator being drained: an electric buzz sinking in pitch, with sparks.
SampleBuffer GeneratorDrain() {
    Layers l;
    // Saw and square fall by the same ratio, 120 to 80 and 60 to 40 Hz, so they stay an octave
    // apart all the way down.
    l.Add(Tone(kSaw).Pitch(120, 80).Hold(0.5f).Shape(0.02f, 0.1f, 0.8f, 0.15f).LowPass(1500).Detune(8), 0,
          0.3f);
    l.Add(Tone(kSquare).Pulse(0.3f).Pitch(60, 40).Hold(0.5f).Shape(0.02f, 0.1f, 0.8f, 0.15f).LowPass(600), 0,
          0.25f);
    l.Add(Tone(kNoise)
              .Pitch(kSampleRate)
              .Hold(0.4f)
              .Shape(0.02f, 0.1f, 0.5f, 0.1f)
              .BandPass(4000)
              .Tremolo(60, 0.9f),
          0, 0.1f);
    AddGrains(l, 61, 5, 0.05f, 0.5f, 4000, 7000, 0.25f);
    return Finish(l);
}

// Coin: two bright notes, the second ringing.
SampleBuffer CollectMoney() {
    Layers l;
    // Each note is a square and a sine with the same envelope, B5 first and E6, a fourth higher,
    // at 0.07 s. Change the timing or shape of both halves together.
    l.Add(Tone(kSquare).Pitch(N("B5")).Hold(0.05f).Shape(Adsr::Pluck(0.07f, 0.02f)).LowPass(6000), 0, 0.25f);
    l.Add(Tone(kSine).Pitch(N("B5")).Hold(0.05f).Shape(Adsr::Pluck(0.07f, 0.02f)), 0, 0.25f);
    // Unlike the plucked first note, this one has a sustain level and a longer release, which lets
    // it ring.
    l.Add(Tone(kSquare).Pitch(N("E6")).Hold(0.06f).Shape(0.002f, 0.2f, 0.3f, 0.15f).LowPass(6000), 0.07f,
          0.25f);
    l.Add(Tone(kSine).Pitch(N("E6")).Hold(0.06f).Shape(0.002f, 0.2f, 0.3f, 0.15f), 0.07f, 0.25f);
    return Finish(l);
}

// The meta currency: a sparkling arpeggio.
SampleBuffer CollectZiShu() {
    Layers l;
    const char* notes[] = {"C6", "E6", "G6", "C7"};
    for (int i = 0; i < 4; ++i)
        l.Add(Tone(kTri).Pitch(N(notes[i])).Hold(0).Shape(Adsr::Pluck(0.18f, 0.04f)), i * 0.05f, 0.3f);
    // Joins at 0.15 s, the moment the arpeggio reaches its own C7, and prolongs that last note.
    l.Add(Tone(kSine).Pitch(N("C7")).Hold(0.15f).Shape(0.01f, 0.2f, 0.3f, 0.2f).Vibrato(8, 25), 0.15f, 0.15f);
    return Finish(l);
}

// Lifting prop: a sci-fi rise.
SampleBuffer PropKHZY() {
    Layers l;
    // Both voices rise sixfold in 0.7 s, 300 to 1800 and 150 to 900 Hz, and so keep an octave
    // between them. The hold ends at 0.6 s, so the pitch is still climbing as the sound fades.
    l.Add(Tone(kSine).Pitch(300, 1800, 0.7f).Hold(0.6f).Shape(0.05f, 0.1f, 0.7f, 0.2f).Vibrato(9, 60), 0,
          0.35f);
    l.Add(Tone(kSquare)
              .Pulse(0.2f)
              .Pitch(150, 900, 0.7f)
              .Hold(0.6f)
              .Shape(0.05f, 0.1f, 0.7f, 0.2f)
              .LowPass(2000),
          0, 0.12f);
    return Finish(l);
}

// Trap snapping shut.
SampleBuffer PropBSJ() {
    Layers l;
    l.Add(Burst(FilterKind::HighPass, 2500, 0.015f), 0, 0.6f);
    // A second, softer click 20 ms after the first: the jaws rattle once before they settle.
    l.Add(Burst(FilterKind::HighPass, 2000, 0.012f).Seed(5), 0.02f, 0.35f);
    AddMetal(l, 1600, 0.12f, 0.3f);
    l.Add(Tone(kSine).Pitch(200, 100).Hold(0).Shape(Adsr::Pluck(0.06f)), 0, 0.4f);
    return Finish(l);
}

// Flow cues for the battle and front end.

// A jingle rendered once (not a loop), with a little echo tail.
SampleBuffer Jingle(Sequencer& seq, float tail) {
    // Adds the tail to the sequence: Victory's 6 beats at 140 bpm are about 2.57 s, so 0.8 s of
    // tail gives about 3.37 s. Keep the tail longer than the 0.3 s fade, or the fade cuts into the
    // music.
    SampleBuffer buf(1, seq.loopFrames() + static_cast<size_t>(tail * kSampleRate));
    seq.Render(buf);
    FadeEdges(buf, 0.001f, 0.3f);
    return buf;
}

SampleBuffer Victory() {
    // Every part below fills these 6 beats: 12 steps of 0.5, 2 of 3, or 6 of 1. Changing the
    // length means changing all the patterns.
    Sequencer seq(140, 6);
    Sequencer::LineOptions lead;
    lead.beatsPerStep = 0.5f;
    seq.Line(Tone(kSquare).Pulse(0.35f).Shape(0.005f, 0.1f, 0.6f, 0.2f).LowPass(3500).Gain(0.22f),
             "G4 C5 E5 G5 . E5 G5 - - - - -", lead);
    // Doubles the square lead note for note until the end, where it goes up to C6 while the square
    // stays on G5.
    seq.Line(Tone(kTri).Shape(0.005f, 0.1f, 0.7f, 0.3f).Vibrato(5, 10).Gain(0.3f),
             "G4 C5 E5 G5 . E5 C6 - - - - -", lead);
    Sequencer::LineOptions pad;
    // The second chord therefore enters on beat 3, together with the long last note of the lead.
    pad.beatsPerStep = 3;
    pad.gate = 1;
    seq.Line(Tone(kSaw).Shape(0.05f, 0.3f, 0.6f, 0.6f).LowPass(1200).Detune(10).Gain(0.1f),
             "C4+E4+G4 C4+E4+G4+C5", pad);
    Sequencer::LineOptions bass;
    bass.beatsPerStep = 1;
    seq.Line(Tone(kTri).Shape(Adsr::Pluck(0.3f, 0.1f)).Gain(0.35f), "C3 G2 C3 G2 C3 -", bass);
    seq.Hits(Tone(kSine).Pitch(120, 50, 0.1f).Hold(0).Shape(Adsr::Pluck(0.3f)).Gain(0.5f),
             "X . X . X . . . X X X .", 0.5f);
    return Jingle(seq, 0.8f);
}

SampleBuffer Failure() {
    Sequencer seq(100, 5);
    // Lead and bass both step down by semitones, one note a beat, with the last note held through
    // beat 5.
    Sequencer::LineOptions o;
    o.beatsPerStep = 1;
    o.gate = 0.85f;
    // A sagging trombone line: each note bends down a little at its end.
    seq.Line(
        Tone(kSaw).Pitch(440, 415).Shape(0.03f, 0.1f, 0.7f, 0.2f).LowPass(1400).Vibrato(5, 25).Gain(0.3f),
        "G4 F#4 F4 E4 -", o);
    Sequencer::LineOptions b;
    b.beatsPerStep = 1;
    seq.Line(Tone(kTri).Shape(Adsr::Pluck(0.6f, 0.1f)).Gain(0.35f), "C3 B2 A#2 A2 -", b);
    Sequencer::LineOptions pad;
    pad.beatsPerStep = 1;
    // The pad waits for beat 3, where the lead reaches E4 and the bass A2, and completes an A
    // minor chord.
    pad.startBeat = 3;
    pad.gate = 1;
    seq.Line(Tone(kSine).Shape(0.05f, 0.3f, 0.6f, 0.6f).Gain(0.15f), "A3+C4+E4 -", pad);
    return Jingle(seq, 0.8f);
}

// Brass-like swell of a chord, for wave banners.
ToneDef Brass(float hold) {
    // The cutoff opens from 500 to 2600 Hz in 0.3 s, as brass brightens when blown harder. No
    // pitch is set here, so each caller must give one.
    return Tone(kSaw)
        .Hold(hold)
        .Shape(0.12f, 0.2f, 0.7f, 0.3f)
        .LowPass(500, 2600, 0.3f)
        .Detune(9)
        .Vibrato(5, 8);
}

SampleBuffer WaveBanner() {
    Layers l;
    const char* chord[] = {"D3", "A3", "D4", "F4"};
    // A D minor chord. Four voices at 0.18 add up to 0.72, so the chord does not drown the drums.
    for (const char* n : chord)
        l.Add(Brass(0.8f).Pitch(N(n)), 0, 0.18f);
    // Four drum hits 0.12 s apart, growing from 0.4 to 0.7 in steps of 0.1.
    for (int i = 0; i < 4; ++i)
        l.Add(Tone(kSine).Pitch(140, 70, 0.1f).Hold(0).Shape(Adsr::Pluck(0.25f)), i * 0.12f, 0.4f + 0.1f * i);
    return Finish(l);
}

SampleBuffer FinalWave() {
    Layers l;
    // C minor moves up to D major; the raised F#4 turns the dark first chord into an open, tense
    // one.
    const char* chord1[] = {"C3", "G3", "C4", "D#4"};
    const char* chord2[] = {"D3", "A3", "D4", "F#4"};
    // Hold and release last 0.65 s, past the second chord's start at 0.55, so the slow brass
    // attack leaves no hole.
    for (const char* n : chord1)
        l.Add(Brass(0.35f).Pitch(N(n)), 0, 0.18f);
    for (const char* n : chord2)
        l.Add(Brass(0.9f).Pitch(N(n)), 0.55f, 0.2f);
    l.Add(Tone(kSine).Pitch(110, 45, 0.2f).Hold(0.05f).Shape(Adsr::Pluck(0.6f)), 0, 0.6f);
    // This drum and the noise crash use the second chord's start time. If that moves, move all
    // three.
    l.Add(Tone(kSine).Pitch(110, 45, 0.2f).Hold(0.05f).Shape(Adsr::Pluck(0.8f)), 0.55f, 0.7f);
    l.Add(Tone(kNoise).Pitch(kSampleRate).Hold(0).Shape(Adsr::Pluck(0.8f)).LowPass(3000, 400), 0.55f, 0.2f);
    return Finish(l);
}

SampleBuffer Warning() {
    Layers l;
    // Each round is a high and a low beep, so six beeps start 0.12 s apart. A beep lasts 0.11 s
    // with its release, which leaves a small gap between them.
    for (int i = 0; i < 3; ++i) {
        l.Add(Tone(kSquare).Pitch(880).Hold(0.09f).Shape(0.005f, 0.02f, 0.8f, 0.02f).LowPass(3000), i * 0.24f,
              0.25f);
        l.Add(Tone(kSquare).Pitch(660).Hold(0.09f).Shape(0.005f, 0.02f, 0.8f, 0.02f).LowPass(3000),
              i * 0.24f + 0.12f, 0.25f);
    }
    return Finish(l);
}

SampleBuffer EnemyDeath() {
    Layers l;
    // A groan sinking from 220 to 90 Hz, with the cutoff closing as well.
    l.Add(Tone(kSaw)
              .Pitch(220, 90, 0.5f)
              .Hold(0.4f)
              .Shape(0.02f, 0.1f, 0.7f, 0.2f)
              .LowPass(900, 400)
              .Vibrato(6, 40),
          0, 0.3f);
    // A last puff of breath at 0.3 s, while the groan is still falling.
    l.Add(Tone(kNoise).Pitch(kSampleRate).Hold(0.1f).Shape(0.01f, 0.2f, 0.2f, 0.2f).LowPass(800), 0.3f,
          0.25f);
    return Finish(l);
}

SampleBuffer Thunder() {
    Layers l;
    // The bright crack comes first and alone; the rumble follows 0.02 s later.
    l.Add(Burst(FilterKind::HighPass, 1200, 0.08f), 0, 0.6f);
    // The long decay and a cutoff that sinks from 900 to 90 Hz over 1.6 s make the thunder roll
    // away.
    l.Add(Tone(kNoise)
              .Pitch(kSampleRate)
              .Hold(0.3f)
              .Shape(0.02f, 1.5f, 0.1f, 0.6f)
              .LowPass(900, 90, 1.6f)
              .Tremolo(3, 0.5f),
          0.02f, 0.9f);
    l.Add(Tone(kNoise).Pitch(600).Hold(0.2f).Shape(0.05f, 1.2f, 0.1f, 0.5f).LowPass(300), 0.1f, 0.5f);
    return Finish(l);
}

SampleBuffer CardDenied() {
    Layers l;
    // Two low buzzes of 0.08 s, 0.1 s apart; the 20 ms between them keeps them from merging.
    for (int i = 0; i < 2; ++i)
        l.Add(Tone(kSquare).Pitch(150).Hold(0.06f).Shape(0.003f, 0.02f, 0.8f, 0.02f).LowPass(1200), i * 0.1f,
              0.3f);
    return Finish(l);
}

// These are peaks of the finished clip, not gains: 0.55 scales its loudest sample to 55% of full
// scale. Changing a layer's gain therefore shifts the balance inside a cue but not its peak.
constexpr float kSoft = 0.55f;  // frequent, small cues
constexpr float kMedium = 0.7f;
constexpr float kLoud = 0.85f;  // explosions, banners

// The names are lookup keys and must match the requested names byte for byte, so keep odd
// spellings and the Chinese names as they are. A repeated name would hide the later clip from
// lookup. attack_Character11 has a peak of its own because five of them sound at once: five peaks
// of 0.4 add up to at most 2.0, against 2.75 at kSoft.
constexpr std::array kCues = {
    ClipRecipe{"按钮点击", ClipKind::Cue, kSoft, ButtonClick},
    ClipRecipe{"卡牌选择音效", ClipKind::Cue, kSoft, CardSelect},
    ClipRecipe{"卡牌放置音效", ClipKind::Cue, kMedium, CardPlace},
    ClipRecipe{"翻书音效", ClipKind::Cue, kSoft, PageTurning},
    ClipRecipe{"attack_Character1", ClipKind::Cue, kMedium, AttackCharacter1},
    ClipRecipe{"attack_Character2", ClipKind::Cue, kSoft, AttackCharacter2},
    ClipRecipe{"attack_Character3_1", ClipKind::Cue, kSoft, AttackCharacter3a},
    ClipRecipe{"attack_Character3_2", ClipKind::Cue, kSoft, AttackCharacter3b},
    ClipRecipe{"attack_Character3_3", ClipKind::Cue, kSoft, AttackCharacter3c},
    ClipRecipe{"attack_Character4", ClipKind::Cue, kSoft, AttackCharacter4},
    ClipRecipe{"attack_Character5", ClipKind::Cue, kSoft, AttackCharacter5},
    ClipRecipe{"attack_Character6", ClipKind::Cue, kSoft, AttackCharacter6},
    ClipRecipe{"attack_Character8", ClipKind::Cue, kSoft, AttackCharacter8},
    ClipRecipe{"attack_Character10", ClipKind::Cue, kMedium, AttackCharacter10},
    ClipRecipe{"attack_Character11", ClipKind::Cue, 0.4f, AttackCharacter11},
    ClipRecipe{"attack_Character12", ClipKind::Cue, kSoft, AttackCharacter12},
    ClipRecipe{"attack_Character14", ClipKind::Cue, kMedium, AttackCharacter14},
    ClipRecipe{"attack_Character17_1", ClipKind::Cue, kMedium, AttackCharacter17a},
    ClipRecipe{"attack_Character17_2", ClipKind::Cue, kMedium, AttackCharacter17b},
    ClipRecipe{"enter_Character18", ClipKind::Cue, kMedium, EnterCharacter18},
    ClipRecipe{"拉弦音效1", ClipKind::Cue, kMedium, AttackCharacter19a},
    ClipRecipe{"拉弦音效2", ClipKind::Cue, kMedium, AttackCharacter19b},
    ClipRecipe{"狂想曲", ClipKind::Cue, kMedium, Rhapsody},
    ClipRecipe{"无穷动", ClipKind::Cue, kMedium, PerpetualMotion},
    ClipRecipe{"attack_Character23", ClipKind::Cue, kMedium, AttackCharacter23},
    ClipRecipe{"attack_Character24", ClipKind::Cue, kSoft, AttackCharacter24},
    ClipRecipe{"拳头攻击音效", ClipKind::Cue, kMedium, AttackEnemy},
    ClipRecipe{"敲击音效", ClipKind::Cue, kMedium, HitEnemy},
    ClipRecipe{"attack_JQS", ClipKind::Cue, kMedium, AttackJQS},
    ClipRecipe{"attack_RLS", ClipKind::Cue, kMedium, AttackRLS},
    ClipRecipe{"attack_KQXC", ClipKind::Cue, kMedium, AttackKQXC},
    ClipRecipe{"attack_SMR", ClipKind::Cue, kSoft, AttackSMR},
    ClipRecipe{"attack_KTY_1", ClipKind::Cue, kMedium, AttackKTY1},
    ClipRecipe{"attack_KTY_2", ClipKind::Cue, kMedium, AttackKTY2},
    ClipRecipe{"attack_QF", ClipKind::Cue, kLoud, AttackQF},
    ClipRecipe{"子弹命中音效1", ClipKind::Cue, kSoft, BulletHit1},
    ClipRecipe{"子弹命中音效2", ClipKind::Cue, kSoft, BulletHit2},
    ClipRecipe{"金属受击音效1", ClipKind::Cue, kSoft, MetalHit1},
    ClipRecipe{"金属受击音效2", ClipKind::Cue, kSoft, MetalHit2},
    ClipRecipe{"木炭爆炸音效", ClipKind::Cue, kLoud, ExplosionBLMT},
    ClipRecipe{"explosin_BB", ClipKind::Cue, kLoud, ExplosionBB},
    ClipRecipe{"雕像破碎音效", ClipKind::Cue, kLoud, ExplosionDX},
    ClipRecipe{"电机音效", ClipKind::Cue, kMedium, GeneratorDrain},
    ClipRecipe{"货币收集音效", ClipKind::Cue, kMedium, CollectMoney},
    ClipRecipe{"紫薯拾取", ClipKind::Cue, kMedium, CollectZiShu},
    ClipRecipe{"prop_KHZY", ClipKind::Cue, kMedium, PropKHZY},
    ClipRecipe{"捕兽夹音效", ClipKind::Cue, kMedium, PropBSJ},
    ClipRecipe{"Victory", ClipKind::Cue, kLoud, Victory},
    ClipRecipe{"Failure", ClipKind::Cue, kLoud, Failure},
    ClipRecipe{"WaveBanner", ClipKind::Cue, kLoud, WaveBanner},
    ClipRecipe{"FinalWave", ClipKind::Cue, kLoud, FinalWave},
    ClipRecipe{"Warning", ClipKind::Cue, kMedium, Warning},
    ClipRecipe{"EnemyDeath", ClipKind::Cue, kSoft, EnemyDeath},
    ClipRecipe{"Thunder", ClipKind::Cue, kLoud, Thunder},
    ClipRecipe{"CardDenied", ClipKind::Cue, kSoft, CardDenied},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run. The library lists these
// first, before music and ambience.
std::span<const ClipRecipe> CueRecipes() {
    return kCues;
}

}  // namespace engine
