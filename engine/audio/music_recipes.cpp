// The looping music beds. Every bed is rendered into a wrapping buffer, so the tails of the
// last bar ring on into the first and the loop has no seam.
#include <array>
#include <string>

#include "engine/audio/clip_recipe.h"
#include "engine/audio/synth/effects.h"
#include "engine/audio/synth/instruments.h"
#include "engine/audio/synth/sequencer.h"

namespace engine {
namespace {

using namespace synth;
namespace in = synth::instruments;
using Opt = Sequencer::LineOptions;

// Composes nine looping music beds from step strings and publishes them as a table of recipes.
// Each bed sets up a Sequencer with a tempo and a length of 32 beats, adds its note lines and drum
// hits, then passes it to Finish, which renders the loop and lays a tempo-matched echo over it.
// Steps packs the timing options for the note lines, and Arpeggio writes out a pattern too regular
// to type by hand. The table stores pointers to the bed functions, so fetching the recipes renders
// nothing.
Opt Steps(float beatsPerStep, float gate = 0.9f, int transpose = 0, float velocity = 1.0f) {
    Opt o;
    o.beatsPerStep = beatsPerStep;
    o.gate = gate;
    o.transpose = transpose;
    o.velocity = velocity;
    return o;
}

// The echo time is given in beats so that it stays in rhythm at any tempo. In HomeMenu, 0.75 beats
// at 100 beats per minute is 0.75 * 0.6 = 0.45 seconds.
SampleBuffer Finish(const Sequencer& seq, float echoBeats, float feedback, float wet) {
    // The length comes from the sequencer, so buffer and loop agree to the frame; a different size
    // would move the point where tails wrap round.
    SampleBuffer loop(2, seq.loopFrames(), true);
    // Rendering has to come before the echo, which works on the finished mix in place.
    seq.Render(loop);
    LoopEcho(loop, echoBeats * seq.secondsPerBeat(), feedback, wet);
    return loop;
}

// Sixteenth-note arpeggio over one chord a bar: up, down, up.
std::string Arpeggio(std::initializer_list<std::array<const char*, 4>> bars) {
    std::string s;
    // Indexes into the four chord notes, lowest first. E4 G4 B4 E5 becomes E4 G4 B4 E5 B4 G4 B4
    // G4; ending on index 1 lets the next pass restart on 0 without repeating a note.
    static constexpr int kOrder[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (const auto& chord : bars)
        for (int half = 0; half < 2; ++half)
            for (int i : kOrder) {
                // Two passes of eight give 16 notes a chord, which fill a four-beat bar only when
                // the caller plays them at 0.25 beats per step.
                s += chord[static_cast<size_t>(i)];
                // The space keeps neighbouring note names from running together.
                s += ' ';
            }
    return s;
}

// Layers two instruments on one pattern. Both calls need the same pattern, step and velocity, or
// the noise and body would come apart into separate hits.
void Snare(Sequencer& seq, const char* pattern, float beatsPerStep, float velocity = 1.0f) {
    seq.Hits(in::SnareNoise(), pattern, beatsPerStep, velocity);
    seq.Hits(in::SnareBody(), pattern, beatsPerStep, velocity);
}

SampleBuffer HomeMenu() {
    Sequencer seq(100, 32);
    // Eight bars of eight half-beat steps make 64 steps, or 32 beats. The | marks only show the
    // bars and are not counted as steps, so an edit must keep eight entries between them.
    seq.Line(in::SoftLead().Pan(0.1f),
             "E5 - G5 - C6 - B5 A5 | G5 - E5 - . - C5 D5 | E5 - F5 - A5 - G5 F5 | E5 - D5 - . - . . |"
             "E5 - G5 - C6 - D6 E6 | D6 - C6 - A5 - . G5 | F5 - A5 - B5 - D6 - | C6 - - - . . . .",
             Steps(0.5f, 0.85f));
    seq.Line(in::Bass(), "C3 . G2 . A2 . E3 . F2 . C3 . G2 . D3 . C3 . G2 . A2 . E3 . D3 . G2 . C3 G2 C3 .",
             Steps(1, 0.7f, 0, 0.8f));
    // Eight chords of four beats each cover the loop, one chord a bar, with + joining notes that
    // sound together.
    seq.Line(in::WarmPad().Pan(-0.2f),
             "C4+E4+G4 A3+C4+E4 F3+A3+C4 G3+B3+D4 C4+E4+G4 A3+C4+E4 D4+F4+A4 C4+E4+G4", Steps(4, 1.0f));
    seq.Hits(in::Shaker(), ". x . x", 0.5f, 0.7f);
    seq.Hits(in::Kick().Gain(0.5f), "X . . . x . . .", 0.5f);
    return Finish(seq, 0.75f, 0.3f, 0.25f);
}

SampleBuffer Prepare() {
    Sequencer seq(112, 32);
    const char* melody =
        "B4 D5 G5 D5 B4 D5 G5 A5 | B5 - G5 - E5 - D5 - | E5 G5 C6 G5 E5 G5 C6 D6 | C6 - A5 - F#5 - D5 - |"
        "B4 D5 G5 D5 B4 D5 G5 A5 | B5 - G5 - E5 G5 B5 - | C6 - B5 A5 A5 - G5 F#5 | G5 - - - . . D5 -";
    seq.Line(in::Marimba(), melody, Steps(0.5f));
    // Doubles the marimba from the same string, 24 semitones or two octaves higher, so a change to
    // the melody reaches both layers.
    seq.Line(in::MarimbaTone(), melody, Steps(0.5f, 0.9f, 24));
    // Written in the bass octave but raised by 12, so G2 sounds as G3.
    seq.Line(
        in::Pizzicato(),
        "G2 B2 D3 B2 E2 G2 B2 G2 C3 E3 G3 E3 D3 F#3 A3 F#3 G2 B2 D3 B2 E2 G2 B2 G2 C3 E3 D3 F#3 G2 D3 G2 .",
        Steps(1, 0.6f, 12));
    seq.Line(in::WarmPad(), "G3+B3+D4 E3+G3+B3 C4+E4+G4 D4+F#4+A4 G3+B3+D4 E3+G3+B3 C4+E4+G4 G3+B3+D4",
             Steps(4, 1.0f, 0, 0.8f));
    seq.Hits(in::Hat(), "x x X x", 0.5f, 0.8f);
    seq.Hits(in::Rim(), ". . x . . . x .", 0.5f);
    return Finish(seq, 0.5f, 0.25f, 0.2f);
}

SampleBuffer BattleFrontYard() {
    Sequencer seq(132, 32);
    seq.Line(in::SquareLead(),
             "A4 . C5 . E5 . A5 G5 | F5 - E5 - C5 - A4 . | G4 . C5 . E5 . G5 F5 | E5 - D5 - B4 - G4 . |"
             "A4 . C5 . E5 . A5 B5 | C6 - B5 - A5 - F5 . | E5 . G5 . C6 . B5 A5 | B5 - G5 - D5 - E5 -",
             Steps(0.5f, 0.8f));
    // This line has 32 half-beat steps, 16 beats, so it is half the loop and comes round twice
    // under the 32-beat melody. The four pad chords below span the same 16 beats, and the two must
    // change together.
    seq.Line(
        in::Bass(),
        "A2 A3 A2 A3 A2 A3 A2 A3 F2 F3 F2 F3 F2 F3 F2 F3 C3 C4 C3 C4 C3 C4 C3 C4 G2 G3 G2 G3 G2 G3 G2 G3",
        Steps(0.5f, 0.6f));
    seq.Line(in::Pad(), "A3+C4+E4 F3+A3+C4 G3+C4+E4 G3+B3+D4", Steps(4, 1.0f));
    seq.Hits(in::Kick(), "X . . . X . . x", 0.5f);
    Snare(seq, ". . X . . . X .", 0.5f);
    seq.Hits(in::Hat(), ". x . x", 0.5f);
    return Finish(seq, 0.75f, 0.2f, 0.18f);
}

SampleBuffer BattleSideYard() {
    Sequencer seq(124, 32);
    // The last bar outlines A major, with C#6 on top, which pulls back to the D minor of the first
    // bar when the loop restarts.
    seq.Line(in::SawLead(),
             "D5 - F5 - A5 - G5 F5 | G5 - B5 - A5 - G5 - | F5 - A5 - D6 - C6 A5 | B5 - - - G5 - . . |"
             "F5 - A#5 - D6 - C6 A#5 | A5 - F5 - C5 - F5 - | E5 - G5 - C6 - E6 - | C#6 - - - A5 - E5 -",
             Steps(0.5f, 0.85f));
    seq.Line(in::Bass(),
             "D3 . D3 A2 G2 . G2 D3 D3 . D3 A2 G2 . G2 B2 A#2 . A#2 F2 F2 . F2 C3 C3 . C3 G2 A2 . A2 E2",
             Steps(1, 0.6f));
    seq.Line(in::Pad(), "D4+F4+A4 B3+D4+G4 D4+F4+A4 B3+D4+G4 A#3+D4+F4 A3+C4+F4 G3+C4+E4 A3+C#4+E4",
             Steps(4, 1.0f));
    seq.Hits(in::Kick(), "X . . . X . . x", 0.5f);
    Snare(seq, ". . X . . . X .", 0.5f, 0.9f);
    seq.Hits(in::Shaker(), "x x X x", 0.25f, 0.8f);
    return Finish(seq, 0.75f, 0.25f, 0.2f);
}

SampleBuffer BattleRoof() {
    Sequencer seq(140, 32);
    seq.Line(in::SawLead().Gain(0.14f),
             "B4 - E5 - G5 - F#5 E5 | E5 - - - D5 - C5 - | D5 - G5 - B5 - A5 G5 | F#5 - - - A5 - - - |"
             "B5 - G5 - E5 - B4 - | C5 - E5 - G5 - E5 C5 | A4 - C5 - E5 - A5 - | F#5 - D#5 - B4 - D#5 -",
             Steps(0.5f, 0.85f));
    // One chord a bar, in step with the bass roots below: 8 chords * 16 notes * 0.25 beats = 32
    // beats.
    seq.Line(in::Arp(),
             Arpeggio({{"E4", "G4", "B4", "E5"},
                       {"C4", "E4", "G4", "C5"},
                       {"D4", "G4", "B4", "D5"},
                       {"D4", "F#4", "A4", "D5"},
                       {"E4", "G4", "B4", "E5"},
                       {"C4", "E4", "G4", "C5"},
                       {"C4", "E4", "A4", "C5"},
                       {"D#4", "F#4", "B4", "D#5"}}),
             Steps(0.25f, 0.8f));
    seq.Line(
        in::DriveBass(),
        "E2 E2 E3 E2 C2 C2 C3 C2 G2 G2 G3 G2 D2 D2 D3 D2 E2 E2 E3 E2 C2 C2 C3 C2 A1 A1 A2 A1 B1 B1 B2 B1",
        Steps(1, 0.5f));
    seq.Hits(in::Kick(), "X . x .", 0.5f);
    Snare(seq, ". . X .", 0.5f);
    seq.Hits(in::Hat(), "x x X x", 0.25f, 0.8f);
    return Finish(seq, 0.5f, 0.2f, 0.15f);
}

SampleBuffer BattleSnowfield() {
    Sequencer seq(116, 32);
    const char* melody =
        "A5 - C6 - F6 - E6 C6 | D6 - A5 - F5 - A5 - | A#5 - D6 - F6 - D6 A#5 | C6 - - - G5 - E5 - |"
        "A5 - C6 - F6 - G6 A6 | F6 - D6 - A5 - D6 - | A#5 - G5 - E5 - G5 - | F5 - - - . . . .";
    seq.Line(in::Bell(), melody, Steps(0.5f));
    // The same melody an octave up, laid over the bell.
    seq.Line(in::BellShimmer(), melody, Steps(0.5f, 0.9f, 12));
    // Each note is held through the following step, so the bass moves every two beats.
    seq.Line(in::Bass(), "F2 - C3 - D2 - A2 - A#2 - F2 - C3 - G2 - F2 - C3 - D2 - A2 - G2 - C3 - F2 - C3 -",
             Steps(1, 0.8f));
    seq.Line(in::WarmPad(), "F3+A3+C4 D3+F3+A3 A#3+D4+F4 C4+E4+G4 F3+A3+C4 D3+F3+A3 G3+A#3+D4 F3+A3+C4",
             Steps(4, 1.0f));
    seq.Hits(in::Kick().Gain(0.6f), "X . . . x . . .", 0.5f);
    seq.Hits(in::Sleigh(), "x . X .", 0.25f, 0.8f);
    seq.Hits(in::Rim(), ". . . . . . x .", 0.5f);
    return Finish(seq, 0.75f, 0.35f, 0.3f);
}

SampleBuffer Night() {
    Sequencer seq(100, 32);
    seq.Line(in::SoftLead().Gain(0.24f),
             "E5 - - - A5 - C6 - | B5 - A5 - F5 - - - | D5 - F5 - A5 - G5 F5 | E5 - - - G#5 - B5 - |"
             "C6 - B5 - A5 - E5 - | F5 - A5 - C6 - B5 A5 | D6 - C6 - A5 - F5 - | E5 - - - - - . .",
             Steps(0.5f, 0.9f));
    // Four notes of four beats last 16 beats, so the progression runs twice while the melody plays
    // once. The pad follows the same roots.
    seq.Line(in::Bass().Wave(Waveform::Sine), "A2 F2 D2 E2", Steps(4, 0.9f, 0, 0.8f));
    seq.Line(in::WarmPad(), "A3+C4+E4 F3+A3+C4 D3+F3+A3 E3+G#3+B3", Steps(4, 1.0f));
    seq.Hits(in::Rim().Gain(0.12f), ". . x . . . x .", 0.5f);
    // The longest, strongest echo of the beds: a full beat, 0.6 seconds at this tempo.
    return Finish(seq, 1.0f, 0.4f, 0.35f);
}

SampleBuffer Boss() {
    Sequencer seq(150, 32);
    seq.Line(in::SawLead().Drive(0.8f).Gain(0.15f),
             "C5 - . C5 D#5 - G5 - | F5 - D#5 - D5 - C5 - | C5 - D#5 - G#5 - G5 F5 | D5 - - - F5 - - - |"
             "C6 - . C6 G5 - D#5 - | F5 - G5 - G#5 - G5 F5 | D#5 - C5 - G#4 - C5 - | B4 - - - D5 - G5 -",
             Steps(0.5f, 0.85f));
    // Each bar of eight steps is grouped 3+3+2, with the octave jump on steps three and six. The
    // literals are joined without a separator, so the trailing space inside each is needed to keep
    // A#2 and A#1 apart.
    seq.Line(in::DriveBass(),
             "C2 C2 C3 C2 C2 C3 C2 A#1 C2 C2 C3 C2 C2 C3 C2 A#1 G#1 G#1 G#2 G#1 G#1 G#2 G#1 G#1 A#1 A#1 A#2 "
             "A#1 A#1 A#2 A#1 A#1 "
             "C2 C2 C3 C2 C2 C3 C2 A#1 C2 C2 C3 C2 C2 C3 C2 A#1 G#1 G#1 G#2 G#1 G#1 G#2 G#1 G#1 G1 G1 G2 G1 "
             "G1 G2 G1 B1",
             Steps(0.5f, 0.55f));
    // Stabs fall on steps one and four, the starts of the first two bass groups. The chords are
    // bare fifths.
    seq.Line(
        in::Pad().Gain(0.08f),
        "C4+G4 - . C4+G4 . . . . C4+G4 - . C4+G4 . . . . G#3+D#4 - . G#3+D#4 . . . . A#3+F4 - . A#3+F4 . . . "
        ". "
        "C4+G4 - . C4+G4 . . . . C4+G4 - . C4+G4 . . . . G#3+D#4 - . G#3+D#4 . . . . G3+D4 - . G3+D4 . . . .",
        Steps(0.5f, 0.8f));
    seq.Hits(in::Kick(), "X . x . X . x x", 0.5f);
    Snare(seq, ". . X . . . X .", 0.5f);
    seq.Hits(in::Hat(), "x X", 0.5f);
    // A tom run closes every fourth bar.
    Sequencer::LineOptions toms = Steps(0.5f, 0.9f);
    // Beat 14 is the middle of the fourth bar, so the four half-beat notes end exactly at beat 16.
    // The rests pad the pattern to 16 beats, which puts the next run at beat 30, just before the
    // loop point.
    toms.startBeat = 14;
    seq.Line(in::Tom(200), "G3 E3 C3 A2 . . . . . . . . . . . . . . . . . . . . . . . . . . . .", toms);
    return Finish(seq, 0.5f, 0.2f, 0.15f);
}

SampleBuffer Puzzle() {
    Sequencer seq(120, 32);
    const char* melody =
        "G5 E5 G5 E5 C6 - G5 - | D5 - G5 - B5 - A5 G5 | A5 C6 A5 E5 C5 - E5 - | F5 - A5 - C6 - A5 - |"
        "G5 E5 G5 E5 C6 - D6 - | B5 - G5 - D5 - G5 - | A5 - F5 - G5 - B5 - | C6 - . G5 C6 - . .";
    seq.Line(in::Marimba().Gain(0.3f), melody, Steps(0.5f, 0.9f));
    seq.Line(in::MarimbaTone(), melody, Steps(0.5f, 0.9f, 24));
    seq.Line(in::Pizzicato(),
             "C3 G2 C3 G2 G2 D3 G2 D3 A2 E3 A2 E3 F2 C3 F2 C3 C3 G2 C3 G2 G2 D3 G2 D3 F2 C3 G2 D3 C3 G2 C3 .",
             Steps(1, 0.5f));
    // The pattern's eight half-beat steps last one bar and repeat beneath the melody.
    seq.Hits(in::Rim(), "x . x x . x x .", 0.5f, 0.8f);
    seq.Hits(in::Shaker(), ". x", 0.5f, 0.6f);
    return Finish(seq, 0.5f, 0.25f, 0.2f);
}

// Shared by every entry so the beds carry the same peak value; the bed functions don't apply it
// themselves.
constexpr float kMusicPeak = 0.6f;

// The array size is deduced, so a new bed needs only its function and an entry here.
constexpr std::array kMusic = {
    ClipRecipe{"BGM_HomeMenu", ClipKind::Music, kMusicPeak, HomeMenu},
    ClipRecipe{"BGM_Prepare", ClipKind::Music, kMusicPeak, Prepare},
    ClipRecipe{"BGM_Battle_FrontYard", ClipKind::Music, kMusicPeak, BattleFrontYard},
    ClipRecipe{"BGM_Battle_SideYard", ClipKind::Music, kMusicPeak, BattleSideYard},
    ClipRecipe{"BGM_Battle_Roof", ClipKind::Music, kMusicPeak, BattleRoof},
    ClipRecipe{"BGM_Battle_Snowfield", ClipKind::Music, kMusicPeak, BattleSnowfield},
    ClipRecipe{"BGM_Night", ClipKind::Music, kMusicPeak, Night},
    ClipRecipe{"BGM_Boss", ClipKind::Music, kMusicPeak, Boss},
    ClipRecipe{"BGM_Puzzle", ClipKind::Music, kMusicPeak, Puzzle},
};

}  // namespace

// The span doesn't own the entries. It stays valid because kMusic has static storage, and its
// length follows the array.
std::span<const ClipRecipe> MusicRecipes() {
    return kMusic;
}

}  // namespace engine
