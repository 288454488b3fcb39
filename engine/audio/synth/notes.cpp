/*
 * Converts pitches for the sequencer: note text becomes a MIDI number, and a MIDI number becomes
 * an equal-tempered frequency in which 12 semitones double the hertz.
 */
#include "engine/audio/synth/notes.h"

#include <cmath>

namespace engine::synth {

float MidiHz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

int ParseNote(std::string_view text) {
    if (text.size() < 2) return -1;
    static constexpr int kOffsets[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = text[0];
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = kOffsets[letter - 'A'];
    size_t i = 1;
    while (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
        semitone += text[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i >= text.size()) return -1;
    bool negative = text[i] == '-';
    if (negative) ++i;
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '9') return -1;
    int octave = text[i] - '0';
    if (negative) octave = -octave;
    // Octave -1 starts at 0, so C4 is (4 + 1) * 12 + 0 = 60. Accidentals may cross the octave: Cb4
    // gives 59.
    int midi = (octave + 1) * 12 + semitone;
    return midi < 0 || midi > 127 ? -1 : midi;
}

}  // namespace engine::synth
