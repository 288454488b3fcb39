/*
 * Sets up and steps the engine that the sound tests run in. SoundWorld first resets the
 * process-wide log mode, save path, quit request and resources, then creates the engine; its
 * helpers add managers to that engine and advance it in 1/60 s frames.
 */
#include "tests/game/sound/sound_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "game/data/data_manager.h"
#include "game/sound/sound_manager.h"

namespace soundtest {
namespace fs = std::filesystem;

SoundWorld::SoundWorld() {
    engine::Log::SetQuiet(true);
    engine::Application::SetPersistentDataPath(dir.path());
    engine::Application::ClearQuitRequest();
    engine::Resources::Clear();
    e = std::make_unique<engine::Engine>();
    // A paused scale left by a preceding test would keep game time from advancing.
    engine::Time::SetTimeScale(1);
}

SoundWorld::~SoundWorld() {
    e.reset();
    engine::Application::ClearQuitRequest();
}

void SoundWorld::StepSeconds(float seconds) {
    const double until = engine::Time::time() + seconds;
    // The small slack absorbs rounding, so 0.05 s takes three frames at scale 1. At scale 0 the
    // target is never reached and guard ends the loop.
    for (int guard = 0; engine::Time::time() + 1e-6 < until && guard < 100000; ++guard)
        e->Frame(1.f / 60);
}

engine::SilentAudioBackend& SoundWorld::recorder() {
    engine::SilentAudioBackend* s = engine::Audio::Silent();
    EXPECT_NE(s, nullptr);
    return *s;
}

SoundManager* SoundWorld::MakeSoundManager() {
    engine::SceneObject* o = e->scenes().activeScene()->CreateObject("SoundManager");
    auto* src = o->AddComponent<engine::AudioSource>();
    src->playOnAwake = false;
    return o->AddComponent<SoundManager>();
}

bool SoundWorld::MakeDataManager() {
    return DataManagement::DataManager::EnsureCreated();
}

}  // namespace soundtest
