#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr int kSampleRate = 44100;

// What a clip is for: a short cue, a music bed or an ambience loop. Beds and ambience are
// made to loop seamlessly.
enum class ClipKind : uint8_t { Cue, Music, Ambience };

// A sound in memory: 16-bit PCM at 44100 Hz, mono or stereo (interleaved). Immutable once
// built; the clip library hands out stable pointers for the whole run.
class AudioClip {
public:
    AudioClip(std::string name, ClipKind kind, int channels, std::vector<int16_t> samples);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    ClipKind kind() const { return kind_; }
    bool loopable() const { return kind_ != ClipKind::Cue; }
    int channels() const { return channels_; }
    int frequency() const { return kSampleRate; }
    size_t frames() const { return channels_ ? samples_.size() / static_cast<size_t>(channels_) : 0; }
    // Seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(kSampleRate); }
    const std::vector<int16_t>& samples() const { return samples_; }
    int16_t Sample(size_t frame, int channel = 0) const {
        return samples_[frame * static_cast<size_t>(channels_) + static_cast<size_t>(channel)];
    }
    // Unique for the run, also across clips built outside the library; backends key caches on it.
    uint32_t serial() const { return serial_; }

private:
    std::string name_;
    ClipKind kind_;
    int channels_;
    std::vector<int16_t> samples_;
    uint32_t serial_;
};

}  // namespace engine
