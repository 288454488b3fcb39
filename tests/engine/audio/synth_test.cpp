/*
 * Checks sound synthesis by measuring what it renders instead of comparing it with stored audio.
 * Tones and patterns are rendered into a SampleBuffer, then zero crossings give the pitch, RMS the
 * loudness, and the step from last to first sample shows whether a loop joins cleanly. Buffers
 * made with a third argument of true wrap, so sound running past the end lands at the start.
 * Envelopes, filters, note names and PCM conversion are checked directly on numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_clips.h"
#include "engine/audio/synth/biquad_filter.h"
#include "engine/audio/synth/effects.h"
#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/notes.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/pcm.h"
#include "engine/audio/synth/sequencer.h"
#include "engine/audio/synth/tone.h"

using namespace engine;
using namespace engine::synth;

namespace {

// Upward zero crossings per second of channel 0.
float MeasuredHz(const SampleBuffer& b, size_t from, size_t to) {
    // A plain tone crosses upward once per cycle, so crossings divided by the window's length in
    // seconds give its frequency. Only whole crossings count, so the result moves in steps of
    // kSampleRate / (to - from).
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (b.At(i - 1) < 0 && b.At(i) >= 0) ++crossings;
    return static_cast<float>(crossings) * kSampleRate / static_cast<float>(to - from);
}

float RmsOf(const SampleBuffer& b, size_t from, size_t to) {
    // Summed in double so that many small squares added to a large total keep their precision. The
    // window must not be empty, as its length is the divisor. A sine of amplitude 1 gives about
    // 0.707, which is why 0.5 serves as the mark for a sounding note below.
    double s = 0;
    for (size_t i = from; i < to; ++i)
        s += b.At(i) * b.At(i);
    return static_cast<float>(std::sqrt(s / static_cast<double>(to - from)));
}

}  // namespace

TEST(Synth, EveryRecipeGivesTheSameSamplesEachTime) {
    // Fresh syntheses match each other and the library's copy, bit for bit, whichever
    // thread made the library's.
    for (const AudioClip* clip : AudioClips::All()) {
        SCOPED_TRACE(clip->name());
        auto again = AudioClips::Synthesise(clip->name());
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->channels(), clip->channels());
        EXPECT_TRUE(again->samples() == clip->samples());
    }
    EXPECT_EQ(AudioClips::Synthesise("NoSuchClip"), nullptr);
}

TEST(Synth, OscillatorsPlayTheirPitch) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
        SCOPED_TRACE(static_cast<int>(w));
        SampleBuffer b(1, kSampleRate);
        RenderTone(Tone(w).Pitch(440).Hold(0.9f).Shape(0.01f, 0, 1, 0.05f).Gain(1), b, 0);
        // The window from 0.1 s to 0.8 s keeps clear of attack and release. It holds about 308
        // cycles, and one crossing more or less shifts the result by about 1.4 Hz, well inside the
        // tolerance.
        EXPECT_NEAR(MeasuredHz(b, kSampleRate / 10, kSampleRate * 8 / 10), 440, 6);
        EXPECT_LE(b.Peak(), 1.2f);
    }
}

TEST(Synth, PitchGlidesFromStartToEnd) {
    SampleBuffer b(1, kSampleRate);
    RenderTone(Tone(Waveform::Sine).Pitch(200, 800, 0.5f).Hold(0.95f).Shape(0.001f, 0, 1, 0.01f).Gain(1), b,
               0);
    // One crossing in this 0.05 s window is worth 20 Hz, so the tolerance has to be wide. The
    // pitch has only begun to rise from 200.
    EXPECT_NEAR(MeasuredHz(b, 0, kSampleRate / 20), 210, 40);
    // The glide takes 0.5 s, so from 0.6 s on the pitch has settled.
    EXPECT_NEAR(MeasuredHz(b, kSampleRate * 6 / 10, kSampleRate * 9 / 10), 800, 15);
}

TEST(Synth, NoiseIsRepeatableBySeedAndDiffersAcrossSeeds) {
    NoiseSource a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        float x = a.Next();
        EXPECT_EQ(x, b.Next());
        EXPECT_GE(x, -1.0f);
        EXPECT_LT(x, 1.0f);
        // One differing value in the whole run is enough; single values of two seeds may happen to
        // match.
        differs |= x != c.Next();
    }
    EXPECT_TRUE(differs);
}

TEST(Synth, EnvelopeStartsAndEndsAtZeroAndHoldsTheSustain) {
    // The second argument of Level is how long the note is held, so with 1 the release runs from
    // 1.0 s to 1.2 s.
    const Adsr e{0.01f, 0.1f, 0.5f, 0.2f};
    EXPECT_EQ(e.Level(0, 1), 0.0f);
    EXPECT_NEAR(e.Level(0.01f, 1), 1.0f, 1e-3f);
    EXPECT_NEAR(e.Level(0.5f, 1), 0.5f, 1e-6f);
    // Half the release is left, and 0.5 squared times the sustain of 0.5 is 0.125.
    EXPECT_NEAR(e.Level(1.1f, 1), 0.125f, 1e-3f) << "half way through the release, squared fall";
    EXPECT_EQ(e.Level(1.2f, 1), 0.0f);
    EXPECT_EQ(e.Level(5, 1), 0.0f);
    EXPECT_FLOAT_EQ(e.Length(1), 1.2f);
    // A pluck rings out its decay even when released at once.
    const Adsr p = Adsr::Pluck(0.2f);
    EXPECT_GT(p.Level(0.1f, 0), 0.1f);
    // With no hold the length is still the full sum of 0.222 s, so an early release does not cut
    // the decay short.
    EXPECT_FLOAT_EQ(p.Length(0), 0.002f + 0.2f + 0.02f);
}

TEST(Synth, FiltersPassTheirBandAndCutTheRest) {
    struct Case {
        FilterKind kind;
        float cutoff;
        float toneHz;
        bool passes;
    };
    const Case cases[] = {
        {FilterKind::LowPass, 500, 100, true},    {FilterKind::LowPass, 500, 5000, false},
        {FilterKind::HighPass, 2000, 8000, true}, {FilterKind::HighPass, 2000, 100, false},
        {FilterKind::BandPass, 1000, 1000, true}, {FilterKind::BandPass, 1000, 12000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toneHz);
        BiquadFilter f;
        f.Set(c.kind, c.cutoff, 0.7071f);
        double in = 0, out = 0;
        for (int i = 0; i < kSampleRate / 2; ++i) {
            float x = std::sin(6.2831853f * c.toneHz * static_cast<float>(i) / kSampleRate);
            float y = f.Process(x);
            // The first tenth of a second is left out so that the filter's settling does not
            // count. Both sums skip the same samples, which keeps their ratio fair.
            if (i > kSampleRate / 10) {
                in += x * x;
                out += y * y;
            }
        }
        // The sample count cancels out, so this is the ratio of the two RMS levels. 0.7 is about
        // -3 dB and 0.2 about -14 dB.
        const double gain = std::sqrt(out / in);
        if (c.passes)
            EXPECT_GT(gain, 0.7);
        else
            EXPECT_LT(gain, 0.2);
    }
}

TEST(Synth, NotesParseToMidiAndPitch) {
    struct Case {
        const char* text;
        int midi;
    };
    // Sharps and flats of one key give the same number, and lower case is accepted. -1 stands for
    // a bad letter, a missing octave, stray text or a pitch above 127: C10 would be 60 + 6 * 12 =
    // 132.
    const Case cases[] = {{"A4", 69},  {"C4", 60},  {"C#4", 61}, {"Db4", 61}, {"B3", 59},
                          {"A#1", 34}, {"G9", 127}, {"c5", 72},  {"H4", -1},  {"C", -1},
                          {"C10", -1}, {"", -1},    {"Cx4", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseNote(c.text), c.midi) << c.text;
    EXPECT_FLOAT_EQ(MidiHz(69), 440.0f);
    // Nine semitones below A4: 440 * 2^(-9/12) is about 261.63.
    EXPECT_NEAR(MidiHz(60), 261.63f, 0.01f);
}

TEST(Synth, SequencerLaysNotesOnTheGridAndRepeatsShortPatterns) {
    Sequencer seq(120, 8);  // 8 beats at 120 bpm: 4 s
    EXPECT_EQ(seq.loopFrames(), static_cast<size_t>(4 * kSampleRate));
    Sequencer::LineOptions o;
    o.beatsPerStep = 1;
    o.gate = 1;
    // The pattern is three one-beat steps: a note, a tie and a rest. The bar line takes no step;
    // if it did, the pattern would last four beats and only two notes would fit in the eight.
    seq.Line(Tone(Waveform::Sine).Shape(0.001f, 0, 1, 0.001f).Gain(1), "A4 - . |",
             o);  // repeats: beats 0, 3, 6
    EXPECT_EQ(seq.noteCount(), 3u);
    SampleBuffer loop(1, seq.loopFrames(), true);
    seq.Render(loop);
    const size_t beat = kSampleRate / 2;
    // The margin of 200 samples here and below keeps the short fades at the note edges out of the
    // measurement.
    EXPECT_GT(RmsOf(loop, 0, 2 * beat - 200), 0.5f) << "held through the '-'";
    EXPECT_LT(RmsOf(loop, 2 * beat + 200, 3 * beat - 10), 0.01f) << "the rest is silent";
    EXPECT_NEAR(MeasuredHz(loop, 0, 2 * beat), 440, 8);
    // The last repeat starts on beat 6 and is held to the end of the loop.
    EXPECT_GT(RmsOf(loop, 7 * beat, 8 * beat - 100), 0.5f);
}

TEST(Synth, SequencerChordsAndHitsAndUnknownTokens) {
    Sequencer seq(60, 4);
    Sequencer::LineOptions o;
    o.beatsPerStep = 1;
    seq.Line(Tone(), "C4+E4+G4 . ?? .", o);
    EXPECT_EQ(seq.noteCount(), 3u) << "a chord is three notes; unknown tokens rest";
    // Both x and X place a hit, so these four steps add two notes to the chord's three.
    seq.Hits(Tone(Waveform::Noise), "x . X .", 1);
    EXPECT_EQ(seq.noteCount(), 5u);
}

TEST(Synth, WrappingBufferCarriesTailsIntoTheStart) {
    SampleBuffer loop(1, kSampleRate, true);
    // A note that starts 0.1 s before the end and lasts 0.3 s.
    RenderTone(Tone(Waveform::Sine).Pitch(300).Hold(0.2f).Shape(0.001f, 0, 1, 0.1f).Gain(1), loop, 0.9f);
    // The hold lasts until 1.1 s, so the first 0.1 s of the buffer is the wrapped part of the note
    // at full level. Without wrapping it would be silent.
    EXPECT_GT(RmsOf(loop, 0, kSampleRate / 10), 0.5f);
    // When the loop plays, the last sample is followed by the first, so a large step between them
    // would be heard as a click.
    EXPECT_LT(std::abs(loop.At(kSampleRate - 1) - loop.At(0)), 0.1f);
}

TEST(Synth, LoopEchoKeepsTheLoopPeriodic) {
    SampleBuffer loop(2, kSampleRate, true);
    RenderTone(Tone(Waveform::Sine).Pitch(220).Hold(0.05f).Shape(Adsr::Pluck(0.08f)).Gain(0.8f), loop, 0.95f);
    LoopEcho(loop, 0.3f, 0.5f, 0.5f);
    // Echoes of the note at 0.95 s land at 0.25, 0.55 and 0.85 s, crossing sides.
    const size_t at = static_cast<size_t>(0.25f * kSampleRate);
    double energy = 0;
    for (size_t i = at; i < at + 2000; ++i)
        energy += std::abs(loop.At(i, 0)) + std::abs(loop.At(i, 1));
    // The sum covers 2000 frames on two channels, so 10 is a mean of only 0.0025 per sample:
    // enough to tell an echo from silence, not to check its level.
    EXPECT_GT(energy, 10.0);
    for (int c = 0; c < 2; ++c)
        EXPECT_LT(std::abs(loop.At(kSampleRate - 1, c) - loop.At(0, c)), 0.05f);
}

TEST(Synth, FoldedNoiseLoopsSeamlessly) {
    // The source lasts 1.5 s, more than the 1 s loop and the 0.25 s fold together.
    SampleBuffer raw(1, kSampleRate * 3 / 2);
    RenderTone(Tone(Waveform::Noise).Pitch(kSampleRate).Hold(2).Shape(0, 0, 1, 0).LowPass(300).Gain(1), raw,
               0);
    SampleBuffer loop = FoldIntoLoop(raw, kSampleRate, kSampleRate / 4);
    EXPECT_TRUE(loop.wraps());
    EXPECT_EQ(loop.frames(), static_cast<size_t>(kSampleRate));
    // Low-passed noise changes slowly; across the fold it must change no faster.
    float maxStep = 0;
    for (size_t i = 1; i < loop.frames(); ++i)
        maxStep = std::max(maxStep, std::abs(loop.At(i) - loop.At(i - 1)));
    // The join is held against the largest step inside the loop itself, so the test needs no fixed
    // limit for this noise.
    EXPECT_LE(std::abs(loop.At(loop.frames() - 1) - loop.At(0)), maxStep);
    // Too short a source gives silence rather than reading past its end.
    SampleBuffer shortRaw(1, 100);
    EXPECT_EQ(FoldIntoLoop(shortRaw, 200, 50).Peak(), 0.0f);
}

TEST(Synth, PcmScalesToThePeakAndRounds) {
    SampleBuffer b(1, 4);
    b.samples() = {0.0f, 0.5f, -1.0f, 0.25f};
    // The loudest sample, -1, is brought to half of the 16-bit range, and the others keep their
    // proportion to it: 0.5 becomes 8192 and 0.25 becomes 4096.
    const auto pcm = ToPcm16(b, 0.5f);
    ASSERT_EQ(pcm.size(), 4u);
    EXPECT_EQ(pcm[0], 0);
    EXPECT_EQ(pcm[1], 8192);
    EXPECT_EQ(pcm[2], -16384);
    EXPECT_EQ(pcm[3], 4096);
    // Silence has a peak of 0, which cannot be scaled up to a target, so the output has to stay 0.
    SampleBuffer silent(1, 10);
    for (int16_t s : ToPcm16(silent, 0.8f))
        EXPECT_EQ(s, 0);
}
