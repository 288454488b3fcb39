/*
 * Builds clips from finished samples, or from a recipe that runs once when first needed.
 */
#include "engine/audio/audio_clip.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint32_t> g_nextSerial{1};
}

AudioClip::AudioClip(std::string name, ClipKind kind, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      kind_(kind),
      channels_(channels),
      samples_(std::move(samples)),
      serial_(g_nextSerial.fetch_add(1)) {
    Normalise();
}

AudioClip::AudioClip(std::string name, ClipKind kind, Synthesis synthesis, const void* recipe)
    : name_(std::move(name)),
      kind_(kind),
      serial_(g_nextSerial.fetch_add(1)),
      synthesis_(synthesis),
      recipe_(recipe) {}

// Anything but 2 channels becomes mono, and 5 stereo samples become 4.
void AudioClip::Normalise() const {
    channels_ = channels_ == 2 ? 2 : 1;
    // A stereo clip needs whole frames.
    if (channels_ == 2 && samples_.size() % 2) samples_.pop_back();
}

void AudioClip::Synthesise() const {
    std::call_once(once_, [this] {
        synthesis_(recipe_, channels_, samples_);
        Normalise();
        // Set last, with release order, so a thread that reads true also sees the finished samples
        // and channel count.
        ready_.store(true, std::memory_order_release);
    });
}

}  // namespace engine
