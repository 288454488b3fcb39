/*
 * Holds the one current sound backend, with a shared silent one answering whenever none is
 * installed.
 */
#include "engine/audio/audio.h"

#include "engine/audio/sdl_mixer_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Built on first use, so sound calls work even during static initialisation.
std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

SilentAudioBackend& StandIn() {
    static SilentAudioBackend silent;
    return silent;
}

}  // namespace

AudioBackend& Audio::Backend() {
    auto& b = Installed();
    return b ? *b : StandIn();
}

SilentAudioBackend* Audio::Silent() {
    return dynamic_cast<SilentAudioBackend*>(&Backend());
}

void Audio::Install(std::unique_ptr<AudioBackend> backend) {
    auto& b = Installed();
    // Voices are stopped first, because the assignment below destroys the old backend.
    if (b) b->StopAll();
    b = std::move(backend);
}

void Audio::Uninstall() {
    Install(nullptr);
}

std::unique_ptr<AudioBackend> Audio::CreateBackend(bool wantDevice) {
    if (wantDevice) {
        if (auto device = SdlMixerBackend::Open()) return device;
        Log::Warn("Audio: no sound device; running silent");
    }
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
