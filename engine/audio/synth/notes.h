#pragma once
#include <string_view>

namespace engine::synth {

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float MidiHz(float note);
// "C4", "F#3", "Bb5" to a MIDI note number; -1 when the text is not a note.
int ParseNote(std::string_view text);

}  // namespace engine::synth
