#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class AudioClip;

// The clip as the bytes of a RIFF/WAVE file (16-bit PCM), built in memory so the mixer can
// load it with its own format conversion. Nothing is written to disk.
std::vector<uint8_t> BuildWavImage(const AudioClip& clip);

}  // namespace engine
