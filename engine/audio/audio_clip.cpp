#include "engine/audio/audio_clip.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint32_t> g_nextSerial{1};
}

AudioClip::AudioClip(std::string name, ClipKind kind, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      kind_(kind),
      channels_(channels == 2 ? 2 : 1),
      samples_(std::move(samples)),
      serial_(g_nextSerial.fetch_add(1)) {
    // A stereo clip needs whole frames.
    if (channels_ == 2 && samples_.size() % 2) samples_.pop_back();
}

}  // namespace engine
