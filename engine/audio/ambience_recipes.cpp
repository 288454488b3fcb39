// Ambience loops. Continuous noise is rendered a little longer than the loop and folded back
// over its start; scattered events (drops, chirps) go into the wrapping loop afterwards.
#include <array>

#include "engine/audio/clip_recipe.h"
#include "engine/audio/synth/effects.h"
#include "engine/audio/synth/instruments.h"
#include "engine/audio/synth/sequencer.h"

namespace engine {
namespace {

using namespace synth;

// Each noise bed is rendered this much longer than its loop; the surplus is what gets blended over
// the start. At 44100 Hz it is 44100 frames.
constexpr float kFade = 1.0f;  // seconds of cross-fade at the loop point

// Drops any fraction of a frame. Raw length, loop length and fade all go through here, so they
// agree: Frames(13) is 573300 and Frames(12) is 529200.
size_t Frames(float seconds) {
    return static_cast<size_t>(seconds * kSampleRate);
}

// A stereo noise bed: one noise per side so it sounds wide, filtered to taste.
SampleBuffer NoiseBed(float seconds, FilterKind kind, float hz, float q, float gain, uint32_t seed,
                      float tremoloHz = 0, float tremoloDepth = 0) {
    SampleBuffer raw(2, Frames(seconds + kFade));
    for (int side = 0; side < 2; ++side) {
        // Sides 0 and 1 get seeds 17 apart, such as 101 and 118. With one seed both sides would
        // carry the same noise and the width would be lost.
        ToneDef t = Tone(Waveform::Noise).Pitch(kSampleRate).Seed(seed + 17u * side).Pan(side ? 0.8f : -0.8f);
        // A flat envelope: any attack or release here would leave a dip where the two ends are
        // blended.
        t.Hold(seconds + kFade).Shape(0, 0, 1, 0).Filter(kind, hz, hz, 0).Resonance(q).Gain(gain);
        // The right side swells 1.13 times as fast, so the sides drift apart. At 0.15 Hz a
        // 12-second loop holds 1.8 swells, not a whole number, and the cross-fade hides the
        // mismatch.
        t.Tremolo(tremoloHz * (side ? 1.13f : 1.0f), tremoloDepth);
        RenderTone(t, raw, 0);
    }
    return FoldIntoLoop(raw, Frames(seconds), Frames(kFade));
}

SampleBuffer NightAmbience() {
    const float seconds = 12;
    SampleBuffer loop = NoiseBed(seconds, FilterKind::LowPass, 350, 0.7f, 0.25f, 101, 0.15f, 0.5f);
    // Crickets: bursts of three quick chirps, here and there in the field.
    NoiseSource r(103);
    // The draws from r happen in a fixed order, so adding or moving one changes every cricket
    // after it.
    float at = 0.2f;
    while (at < seconds) {
        float hz = 4200 + 900 * r.Unit();
        float pan = r.Next() * 0.9f;
        // The count varies: a Unit() of 0.2 gives 2 chirps, 0.5 gives 3 and 0.9 gives 4.
        int chirps = 2 + static_cast<int>(r.Unit() * 3);
        for (int c = 0; c < chirps; ++c) {
            ToneDef chirp =
                Tone(Waveform::Sine).Pitch(hz).Hold(0.02f).Shape(0.004f, 0.01f, 0.6f, 0.015f).Pan(pan);
            chirp.Tremolo(55, 0.8f).Gain(0.09f + 0.05f * r.Unit());
            RenderTone(chirp, loop, at + c * 0.06f);
        }
        // Measured from the start of this burst. The last of four chirps starts 0.18 s in, well
        // before the shortest gap of 0.35 s is over.
        at += 0.35f + 0.9f * r.Unit();
    }
    return loop;
}

SampleBuffer RainAmbience() {
    const float seconds = 10;
    SampleBuffer loop = NoiseBed(seconds, FilterKind::BandPass, 2500, 0.4f, 0.5f, 201);
    // Other seeds than the first bed, so the low layer is separate noise and not a filtered copy.
    SampleBuffer low = NoiseBed(seconds, FilterKind::LowPass, 500, 0.7f, 0.3f, 211);
    loop.Mix(low, 0, 1.0f);
    NoiseSource r(203);
    // 260 drops over 10 seconds average 26 a second. A drop may start right at the end, because
    // its tail wraps.
    for (int i = 0; i < 260; ++i) {
        float at = seconds * r.Unit();
        ToneDef drop =
            Tone(Waveform::Sine).Pitch(1800 + 2500 * r.Unit(), 900 + 800 * r.Unit(), 0.02f).Hold(0);
        drop.Shape(Adsr::Pluck(0.015f + 0.02f * r.Unit(), 0.005f))
            .Pan(r.Next())
            .Gain(0.05f + 0.08f * r.Unit());
        RenderTone(drop, loop, at);
    }
    return loop;
}

SampleBuffer WindAmbience() {
    const float seconds = 12;
    const float total = seconds + kFade;
    SampleBuffer raw(2, Frames(total));
    // Overlapping gusts: band-passed noise whose centre rises and falls.
    NoiseSource r(301);
    float at = 0;
    int gust = 0;
    while (at < total) {
        float len = 2.5f + 2.0f * r.Unit();
        // For Unit() between 0 and 1, lo stays below 450 and hi starts at 700, so a gust's sweep
        // keeps its direction.
        float lo = 250 + 200 * r.Unit(), hi = 700 + 600 * r.Unit();
        bool rising = gust % 2 == 0;
        // Hold and release are 0.6 and 0.4 of len. Together with the half-length step below,
        // neighbouring gusts overlap: a 3.5 s gust is joined by the next after 1.75 s.
        ToneDef g = Tone(Waveform::Noise).Pitch(kSampleRate).Seed(310 + gust).Hold(len * 0.6f);
        g.Shape(len * 0.3f, 0.2f, 0.8f, len * 0.4f)
            .BandPass(rising ? lo : hi, rising ? hi : lo)
            .Resonance(2.5f);
        g.Pan(r.Next() * 0.7f).Gain(0.5f);
        RenderTone(g, raw, at);
        at += len * 0.5f;
        ++gust;
    }
    // Steady low noise over the whole raw length, cross-fade included, so the wind does not fall
    // silent between gusts.
    ToneDef floor = Tone(Waveform::Noise)
                        .Pitch(kSampleRate)
                        .Seed(399)
                        .Hold(total)
                        .Shape(0, 0, 1, 0)
                        .LowPass(300)
                        .Gain(0.2f);
    RenderTone(floor, raw, 0);
    return FoldIntoLoop(raw, Frames(seconds), Frames(kFade));
}

// Music leaking from a carried speaker: a muffled, thumping club loop.
SampleBuffer SpeakerAmbience() {
    namespace in = synth::instruments;
    // 24 beats at 128 bpm last 11.25 s. That is a whole multiple of the patterns' 1, 4 and 8
    // beats; keep it so, or the groove breaks at the loop point.
    Sequencer seq(128, 24);
    seq.Hits(in::Kick(), "X . . . X . . . X . . . X . . .", 0.25f);
    seq.Hits(in::OpenHat().BandPass(3000), ". . x .", 0.25f, 0.6f);
    Sequencer::LineOptions o;
    o.beatsPerStep = 0.5f;
    o.gate = 0.5f;
    seq.Line(in::DriveBass().LowPass(400).Gain(0.3f), ". A2 . A2 . A2 . C3 . G2 . G2 . G2 . E2", o);
    Sequencer::LineOptions stab;
    stab.beatsPerStep = 1;
    stab.gate = 0.3f;
    seq.Line(in::Pad().LowPass(900).Shape(0.005f, 0.1f, 0.5f, 0.1f).Gain(0.12f),
             ". A3+C4+E4 . A3+C4+E4 . G3+B3+D4 . G3+B3+D4", stab);
    // Exactly one loop long and wrapping, so late notes ring into the start and no fold is needed.
    SampleBuffer loop(2, seq.loopFrames(), true);
    seq.Render(loop);
    return loop;
}

constexpr float kAmbiencePeak = 0.45f;

constexpr std::array kAmbience = {
    ClipRecipe{"Ambience_Night", ClipKind::Ambience, kAmbiencePeak, NightAmbience},
    ClipRecipe{"Ambience_Rain", ClipKind::Ambience, kAmbiencePeak, RainAmbience},
    ClipRecipe{"Ambience_Wind", ClipKind::Ambience, kAmbiencePeak, WindAmbience},
    ClipRecipe{"Ambience_Speaker", ClipKind::Ambience, kAmbiencePeak, SpeakerAmbience},
};

}  // namespace

std::span<const ClipRecipe> AmbienceRecipes() {
    return kAmbience;
}

}  // namespace engine
