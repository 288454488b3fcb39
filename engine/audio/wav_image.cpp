/*
 * Lays out a complete WAV file in memory: a 44-byte header of tags and integers, then the clip's
 * samples. BuildWavImage appends the fields strictly in file order through the small Put helpers,
 * which write integers low byte first.
 */
#include "engine/audio/wav_image.h"

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> BuildWavImage(const AudioClip& clip) {
    const uint16_t channels = static_cast<uint16_t>(clip.channels());
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
    std::vector<uint8_t> out;
    // 12 bytes of RIFF preamble, 24 of fmt chunk and 8 of data chunk header make 44.
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, static_cast<uint32_t>(kSampleRate));
    Put32(out, static_cast<uint32_t>(kSampleRate) * channels * 2);
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    // Little-endian samples, whatever the machine.
    for (int16_t s : clip.samples())
        Put16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace engine
