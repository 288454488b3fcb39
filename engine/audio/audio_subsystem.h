#pragma once
#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"

namespace engine {

// Gives each Engine its sound backend: the sound card when the config asks for audio and is
// not headless, otherwise the silent recorder. Advances the backend's clock once a frame.
class AudioSubsystem final : public Subsystem {
public:
    explicit AudioSubsystem(const EngineConfig& config);
    ~AudioSubsystem() override;
    void LateFrame() override;

private:
    const AudioBackend* backend_ = nullptr;
};

}  // namespace engine
