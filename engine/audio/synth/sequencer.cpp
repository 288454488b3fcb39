/*
 * Turns text patterns into timed events and plays them into a buffer. Line, Hits and Note each
 * store a copy of the voice and append events that refer to it by index, with start times in beats
 * and lengths in seconds. Render then walks the events in the order they were added, fits a copy
 * of the voice to each one and hands it to RenderTone, which adds it to the loop.
 */
#include "engine/audio/synth/sequencer.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/notes.h"

namespace engine::synth {
namespace {

template <class F>
void ForEachToken(std::string_view text, F&& f) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t'))
            ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\n' && text[j] != '\t')
            ++j;
        if (j > i) {
            std::string_view tok = text.substr(i, j - i);
            if (tok != "|") f(tok);
        }
        i = j;
    }
}

struct Step {
    std::vector<int> notes;  // empty: rest or hold
    bool hold = false;
};

// Each token yields exactly one step, even when nothing in it parses as a note; such a step acts
// as a rest, so the grid keeps its timing.
std::vector<Step> ParseSteps(std::string_view pattern) {
    std::vector<Step> steps;
    ForEachToken(pattern, [&](std::string_view tok) {
        Step s;
        if (tok == "-") {
            s.hold = true;
        } else if (tok != ".") {
            size_t a = 0;
            // Running up to a == size lets the last piece through; b + 1 then steps past the end
            // and stops the loop.
            while (a <= tok.size()) {
                size_t b = tok.find('+', a);
                if (b == std::string_view::npos) b = tok.size();
                int n = ParseNote(tok.substr(a, b - a));
                if (n >= 0) s.notes.push_back(n);
                a = b + 1;
            }
        }
        steps.push_back(std::move(s));
    });
    return steps;
}

}  // namespace

// A tempo of 1 or less falls back to 120 and a length of 0 or less to 4 beats, so secondsPerBeat
// never divides by zero.
Sequencer::Sequencer(float bpm, float beats) : bpm_(bpm > 1 ? bpm : 120), beats_(beats > 0 ? beats : 4) {}

size_t Sequencer::loopFrames() const {
    return static_cast<size_t>(std::lround(static_cast<double>(loopSeconds()) * kSampleRate));
}

int Sequencer::AddVoice(const ToneDef& voice) {
    voices_.push_back(voice);
    return static_cast<int>(voices_.size()) - 1;
}

void Sequencer::Line(const ToneDef& voice, std::string_view pattern, const LineOptions& o) {
    const std::vector<Step> steps = ParseSteps(pattern);
    if (steps.empty() || o.beatsPerStep <= 0) return;
    const int v = AddVoice(voice);
    // Number of grid steps from startBeat to the loop's end: 16 beats at 0.5 per step give 32. A
    // start beyond the end gives a negative total and no notes.
    const int total = static_cast<int>(std::lround((beats_ - o.startBeat) / o.beatsPerStep));
    const size_t firstEvent = events_.size();
    std::vector<size_t> open;  // events of the notes the previous step started
    for (int i = 0; i < total; ++i) {
        const Step& s = steps[static_cast<size_t>(i) % steps.size()];
        const float beat = o.startBeat + static_cast<float>(i) * o.beatsPerStep;
        if (s.hold) {
            // Lengthens every note of the last chord. After a rest the list is empty, so a hold
            // there stays silent.
            for (size_t e : open)
                events_[e].holdSeconds += o.beatsPerStep * secondsPerBeat();
            continue;
        }
        open.clear();
        for (int n : s.notes) {
            open.push_back(events_.size());
            events_.push_back({v, beat, o.beatsPerStep * secondsPerBeat(),
                               MidiHz(static_cast<float>(n + o.transpose)), o.velocity});
        }
    }
    // The gate has to wait until all holds are added, so that it shortens the whole note: two
    // half-beat steps at 120 bpm last 0.5 s, and a gate of 0.9 leaves 0.45 s. Starting at
    // firstEvent spares the notes of earlier calls.
    for (size_t e = firstEvent; e < events_.size(); ++e)
        events_[e].holdSeconds *= o.gate;
}

void Sequencer::Hits(const ToneDef& voice, std::string_view pattern, float beatsPerStep, float velocity) {
    std::vector<char> steps;
    // Only the first character of a token counts.
    ForEachToken(pattern, [&](std::string_view tok) { steps.push_back(tok[0]); });
    if (steps.empty() || beatsPerStep <= 0) return;
    const int v = AddVoice(voice);
    const int total = static_cast<int>(std::lround(beats_ / beatsPerStep));
    for (int i = 0; i < total; ++i) {
        char c = steps[static_cast<size_t>(i) % steps.size()];
        // Any other character takes up its step in silence.
        if (c != 'x' && c != 'X') continue;
        events_.push_back(
            {v, static_cast<float>(i) * beatsPerStep, -1, -1, velocity * (c == 'X' ? 1.0f : 0.7f)});
    }
}

void Sequencer::Note(const ToneDef& voice, float beat, float lengthBeats, int midi, float velocity) {
    const int v = AddVoice(voice);
    events_.push_back({v, beat, lengthBeats * secondsPerBeat(), MidiHz(static_cast<float>(midi)), velocity});
}

void Sequencer::Render(SampleBuffer& loop) const {
    // Counts events in stored order, so repeated renders give each note the same seed.
    uint32_t index = 0;
    for (const Event& e : events_) {
        ToneDef t = voices_[static_cast<size_t>(e.voice)];
        // Each note gets its own noise, so repeated hits do not sound stamped.
        t.seed += 7919u * ++index;
        if (e.hz > 0) {
            // The voice's own glide is kept as a ratio, so a plucked voice still bends.
            float ratio = t.startHz > 0 ? t.endHz / t.startHz : 1.0f;
            // The ratio must be taken before startHz is replaced. A voice falling from 200 to 100
            // Hz has ratio 0.5, so a 440 Hz note ends at 220.
            t.startHz = e.hz;
            t.endHz = e.hz * ratio;
        }
        if (e.holdSeconds >= 0) t.hold = e.holdSeconds;
        RenderTone(t, loop, e.beat * secondsPerBeat(), e.velocity);
    }
}

}  // namespace engine::synth
