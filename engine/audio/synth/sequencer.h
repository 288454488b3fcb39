#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/synth/sample_buffer.h"
#include "engine/audio/synth/tone.h"

namespace engine::synth {

// Lays notes of several voices on a beat grid and renders them into one loop. Patterns are
// written as text, one token per grid step, separated by spaces ("|" marks bars and is
// skipped):
//   "C4"        a note;  "C4+E4+G4"  a chord
//   "-"         hold the previous note one more step
//   "."         rest
//   "x" / "X"   a hit of an unpitched voice, normal / accented
// A pattern shorter than the loop repeats until the loop is full.
class Sequencer {
public:
    Sequencer(float bpm, float beats);

    struct LineOptions {
        float beatsPerStep = 0.5f;  // 0.5 = eighth notes
        float gate = 0.9f;          // share of the written length that is held
        int transpose = 0;          // semitones
        float velocity = 1.0f;
        float startBeat = 0;
    };
    void Line(const ToneDef& voice, std::string_view pattern, const LineOptions& options);
    void Line(const ToneDef& voice, std::string_view pattern) { Line(voice, pattern, LineOptions{}); }
    // Unpitched hits: the voice keeps its own pitch and length.
    void Hits(const ToneDef& voice, std::string_view pattern, float beatsPerStep = 0.25f,
              float velocity = 1.0f);
    // One note by hand. `lengthBeats` is the held length.
    void Note(const ToneDef& voice, float beat, float lengthBeats, int midi, float velocity = 1.0f);

    float secondsPerBeat() const { return 60.0f / bpm_; }
    float loopSeconds() const { return beats_ * secondsPerBeat(); }
    size_t loopFrames() const;
    size_t noteCount() const { return events_.size(); }

    // Adds every note into `loop`, which should wrap and be loopFrames() long.
    void Render(SampleBuffer& loop) const;

private:
    struct Event {
        int voice;
        float beat;
        float holdSeconds;  // < 0: keep the voice's own hold
        float hz;           // <= 0: keep the voice's own pitch
        float velocity;
    };
    int AddVoice(const ToneDef& voice);

    float bpm_;
    float beats_;
    std::vector<ToneDef> voices_;
    std::vector<Event> events_;
};

}  // namespace engine::synth
