/*
 * Runs a whole engine inside a test and turns calls such as Click or Drag into input events
 * followed by enough frames for them to arrive. Events go into the engine's input feed and take
 * effect only when frames are stepped, so each pointer or key helper queues first and steps
 * afterwards. Much of the state touched here is static and shared by the process, such as the time
 * scale, the quit request and the save path, so the constructor and destructor reset it between
 * worlds.
 */
#include "tests/game/frontend/frontend_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "game/frontend/scene_load_manager.h"

namespace fetest {
namespace fs = std::filesystem;

FrontWorld::FrontWorld(bool draw, int width, int height) {
    engine::Log::SetQuiet(true);
    // The save path is set before the engine exists, so that whatever reads or writes the record
    // finds the temporary folder. Cached resources are dropped as well, to keep one test's assets
    // out of the next.
    engine::Application::SetPersistentDataPath(dir.path());
    engine::Application::ClearQuitRequest();
    engine::Resources::Clear();
    engine::EngineConfig config;
    config.draw = draw;
    config.width = width;
    config.height = height;
    e = std::make_unique<engine::Engine>(config);
    engine::Time::SetTimeScale(1);
}

FrontWorld::~FrontWorld() {
    // The engine is destroyed first, while the save folder still exists, since dir is a member and
    // goes only after this body. The shared state is reset after that, so nothing done during the
    // teardown carries over.
    e.reset();
    engine::Time::SetTimeScale(1);
    engine::Application::ClearQuitRequest();
}

void FrontWorld::Open(std::string_view scene) {
    EXPECT_TRUE(e->scenes().LoadScene(scene)) << scene;
    // Tests that time an effect from the opening of a scene have to count these two frames.
    Step(2);
}

bool FrontWorld::WaitForSceneChange(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        const SceneLoadManager* l = SceneLoadManager::Instance();
        // No loader, or one that is idle, counts as finished, so this also returns true when no
        // change was ever started. Callers check ActiveScene afterwards to learn where they are.
        if (!l || !l->isLoading()) return true;
        Step(1);
    }
    return false;
}

const std::string& FrontWorld::ActiveScene() const {
    return e->scenes().activeScene()->name();
}

engine::SceneObject* FrontWorld::Find(std::string_view path) const {
    return e->scenes().activeScene()->Find(path);
}

bool FrontWorld::Shown(std::string_view path) const {
    const engine::SceneObject* o = Find(path);
    return o && o->activeInHierarchy();
}

engine::Vec2 FrontWorld::Centre(engine::SceneObject* o) const {
    auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    EXPECT_NE(rt, nullptr);
    // A missing rectangle has already been reported as a failure; the zero vector merely lets the
    // caller carry on.
    return rt ? rt->screenRect().center() : engine::Vec2{};
}

void FrontWorld::Click(engine::SceneObject* o) {
    ASSERT_NE(o, nullptr);
    engine::Input::feed()->Click(Centre(o));
    Step(3);
}

void FrontWorld::Click(std::string_view path) {
    engine::SceneObject* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    if (o) Click(o);
}

void FrontWorld::Drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    // The feed returns the number of frames until the release, and one more is run so that the
    // release has been handled on return.
    const int release = engine::Input::feed()->Drag(from, to, steps);
    Step(release + 1);
}

void FrontWorld::PointerDown(engine::Vec2 screen) {
    // The move is queued before the press so that the pointer is already in place when the button
    // goes down.
    engine::Input::feed()->MouseMove(screen);
    engine::Input::feed()->MouseDown(screen);
    Step(1);
}

void FrontWorld::PointerMove(engine::Vec2 screen) {
    engine::Input::feed()->MouseMove(screen);
    Step(1);
}

void FrontWorld::PointerUp(engine::Vec2 screen) {
    engine::Input::feed()->MouseUp(screen);
    Step(1);
}

engine::Vec2 FrontWorld::WorldToScreen(engine::Vec2 world) const {
    const engine::Camera* cam = engine::Camera::main();
    EXPECT_NE(cam, nullptr);
    if (!cam) return world;
    // World points are taken to lie on the plane z = 0, and the depth of the result is dropped.
    const engine::Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
}

engine::Vec2 FrontWorld::ScreenToWorld(engine::Vec2 screen) const {
    const engine::Camera* cam = engine::Camera::main();
    EXPECT_NE(cam, nullptr);
    if (!cam) return screen;
    const engine::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y};
}

void FrontWorld::Press(engine::Key k) {
    engine::Input::feed()->PressKey(k);
    Step(2);
}

engine::SilentAudioBackend& FrontWorld::recorder() {
    engine::SilentAudioBackend* s = engine::Audio::Silent();
    EXPECT_NE(s, nullptr);
    return *s;
}

size_t FrontWorld::PlaysOf(const char* clip) {
    // Counts plays since the records were last cleared, so a test that wants an exact number calls
    // ClearRecords on the recorder first.
    return recorder().CountOf(engine::AudioClips::Get(std::string("AudioClip/") + clip));
}

}  // namespace fetest
