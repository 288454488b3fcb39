#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr int kSampleRate = 44100;

// What a clip is for: a short cue, a music bed or an ambience loop. Beds and ambience are
// made to loop seamlessly.
enum class ClipKind : uint8_t { Cue, Music, Ambience };

// A sound in memory: 16-bit PCM at 44100 Hz, mono or stereo (interleaved). Immutable once
// built; the clip library hands out stable pointers for the whole run. A clip made from a
// recipe synthesises itself the first time its sound or its length is asked for (from any
// thread), so a run that only names a clip never pays for it.
class AudioClip {
public:
    using Synthesis = void (*)(const void* recipe, int& channels, std::vector<int16_t>& samples);

    AudioClip(std::string name, ClipKind kind, int channels, std::vector<int16_t> samples);
    AudioClip(std::string name, ClipKind kind, Synthesis synthesis, const void* recipe);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    ClipKind kind() const { return kind_; }
    bool loopable() const { return kind_ != ClipKind::Cue; }
    int channels() const { return Ready().channels_; }
    int frequency() const { return kSampleRate; }
    size_t frames() const {
        const AudioClip& c = Ready();
        return c.samples_.size() / static_cast<size_t>(c.channels_);
    }
    // Seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(kSampleRate); }
    const std::vector<int16_t>& samples() const { return Ready().samples_; }
    int16_t Sample(size_t frame, int channel = 0) const {
        const AudioClip& c = Ready();
        return c.samples_[frame * static_cast<size_t>(c.channels_) + static_cast<size_t>(channel)];
    }
    // Whether the sound exists yet (a recipe clip that nobody listened to has none).
    bool synthesised() const { return !synthesis_ || ready_.load(std::memory_order_acquire); }
    // Unique for the run, also across clips built outside the library; backends key caches on it.
    uint32_t serial() const { return serial_; }

private:
    const AudioClip& Ready() const {
        if (synthesis_ && !ready_.load(std::memory_order_acquire)) Synthesise();
        return *this;
    }
    void Synthesise() const;
    void Normalise() const;

    std::string name_;
    ClipKind kind_;
    mutable int channels_ = 1;
    mutable std::vector<int16_t> samples_;
    uint32_t serial_;
    Synthesis synthesis_ = nullptr;
    const void* recipe_ = nullptr;
    mutable std::once_flag once_;
    mutable std::atomic<bool> ready_{false};
};

}  // namespace engine
