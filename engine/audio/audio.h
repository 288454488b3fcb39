#pragma once
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

class SilentAudioBackend;

// Where the engine's sound goes right now. The audio subsystem installs a backend for each
// Engine; without one, a silent backend stands in, so sound calls are always safe.
class Audio {
public:
    static AudioBackend& Backend();
    // The backend when it is the silent one (tests read its record), else nullptr.
    static SilentAudioBackend* Silent();
    // Makes `backend` current; the previous one is closed.
    static void Install(std::unique_ptr<AudioBackend> backend);
    // Back to the stand-in silent backend.
    static void Uninstall();
    // A device backend when asked for and available; otherwise (or when opening fails, which
    // is logged) a silent one.
    static std::unique_ptr<AudioBackend> CreateBackend(bool wantDevice);
};

}  // namespace engine
