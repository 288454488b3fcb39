#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/input/key.h"
#include "tests/support/temp_dir.h"

namespace engine {
class SceneObject;
class SilentAudioBackend;
}  // namespace engine

namespace fetest {

using TempDir = testsupport::TempDir;

using testsupport::FileExists;
using testsupport::ReadFile;

// A headless engine on the shipped assets with a save folder of its own, stepped with the
// fixed frame time and driven by injected clicks, drags and keys.
struct FrontWorld {
    TempDir dir;
    std::unique_ptr<engine::Engine> e;

    explicit FrontWorld(bool draw = false, int width = 1280, int height = 720);
    ~FrontWorld();

    void Step(int frames = 1) { e->Step(frames); }
    // Loads a scene at once (no loader) and runs its first frame.
    void Open(std::string_view scene);
    // Steps until the scene loader has finished its change (or `maxFrames` passed).
    bool WaitForSceneChange(int maxFrames = 600);
    const std::string& ActiveScene() const;

    engine::SceneObject* Find(std::string_view path) const;  // from the active scene's roots
    bool Shown(std::string_view path) const;                 // found and active in the hierarchy
    // The centre of an interface element on the screen.
    engine::Vec2 Centre(engine::SceneObject* o) const;
    // A click on the element (pressed and released), and the frames it takes to arrive.
    void Click(engine::SceneObject* o);
    void Click(std::string_view path);
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps);
    // The pointer by hand, for holds and sweeps: each event arrives in the next frame, which
    // is run, so the game sees the pointer there before the call returns.
    void PointerDown(engine::Vec2 screen);
    void PointerMove(engine::Vec2 screen);
    void PointerUp(engine::Vec2 screen);
    // Through the main camera, as the game turns the pointer into a world point.
    engine::Vec2 WorldToScreen(engine::Vec2 world) const;
    engine::Vec2 ScreenToWorld(engine::Vec2 screen) const;
    void Press(engine::Key k);
    engine::SilentAudioBackend& recorder();
    size_t PlaysOf(const char* clip);
};

}  // namespace fetest
