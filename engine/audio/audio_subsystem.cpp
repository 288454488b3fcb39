#include "engine/audio/audio_subsystem.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// After the frame's updates, before drawing.
const SubsystemRegistrar kRegistrar("audio", 60, [](Engine&, const EngineConfig& config) {
    return std::make_unique<AudioSubsystem>(config);
});

}  // namespace

AudioSubsystem::AudioSubsystem(const EngineConfig& config) {
    const bool wantDevice = config.audio && !config.headless;
    auto backend = Audio::CreateBackend(wantDevice);
    if (auto* device = dynamic_cast<SdlMixerBackend*>(backend.get())) {
        // With a real device, synthesise at start-up so no clip costs anything later. Headless
        // runs build the clips on the first lookup instead, so engines that never use sound
        // (most tests) pay nothing.
        AudioClips::Build();
        device->Prepare(AudioClips::All());
    }
    Audio::Install(std::move(backend));
}

AudioSubsystem::~AudioSubsystem() {
    Audio::Uninstall();
}

void AudioSubsystem::LateFrame() {
    Audio::Backend().Update(Time::unscaledDeltaTime());
}

}  // namespace engine
