#pragma once
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "tests/support/temp_dir.h"

namespace engine {
class AudioSource;
class SceneObject;
class SilentAudioBackend;
}  // namespace engine
class SoundManager;

namespace soundtest {

using TempDir = testsupport::TempDir;

using testsupport::ReadFile;

// A headless engine with a save folder of its own, stepped with the fixed frame time.
struct SoundWorld {
    TempDir dir;
    std::unique_ptr<engine::Engine> e;

    SoundWorld();
    ~SoundWorld();
    void Step(int frames) { e->Step(frames); }
    // Steps until `seconds` of game time have passed (at the current time scale).
    void StepSeconds(float seconds);
    engine::SilentAudioBackend& recorder();

    // The manager on an object of its own with a cue source, as its template makes it.
    SoundManager* MakeSoundManager();
    // The persistent data manager, reading the shipped configuration and this world's save.
    bool MakeDataManager();
};

}  // namespace soundtest
