#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scheduler.h"

namespace engine {

class Engine;
class Component;
class SceneObject;
class Scene;

struct EngineConfig {
    bool headless = true;  // offscreen drawing, no display needed
    bool audio = false;    // open a sound device
    bool draw = true;      // false skips all drawing (logic benchmarks); the camera rig still runs
    int width = 1280;      // logical size of the screen
    int height = 720;
    std::string title = "Lanewarden";
};

// A facility plugged into the frame loop (physics, drawing, input, sound, animation...).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void BeginFrame() {}      // before anything else: input and pointer events
    virtual void FixedStep(float) {}  // after FixedUpdate: the physics step
    virtual void AfterFixedStep() {}  // trigger and collision callbacks
    virtual void AfterRoutines() {}   // after Update and routines: animation
    virtual void LateFrame() {}       // after LateUpdate
    virtual void Render() {}
    virtual void OnObjectDestroyed(SceneObject&) {}
    virtual void OnLayerChanged(SceneObject&) {}
    virtual void OnParentChanged(SceneObject&) {}  // after a Transform::SetParent
    virtual void OnSceneActivated(Scene&) {}
};

struct SubsystemRegistrar {
    using Factory = std::function<std::unique_ptr<Subsystem>(Engine&, const EngineConfig&)>;
    // Lower order runs first at every hook.
    SubsystemRegistrar(const char* name, int order, Factory make);
};

// The frame loop. One per program, or one per test (the previous one must be gone first).
class Engine {
public:
    explicit Engine(const EngineConfig& config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current() { return current_; }
    static Engine& Get() { return *current_; }
    // Distinct for every engine made in this process (addresses may repeat; this does not).
    uint64_t serial() const { return serial_; }

    // One frame of `dt` unscaled seconds: input, fixed steps of 0.02 s of game time (FixedUpdate,
    // physics, triggers, fixed-step routines), Update, delayed calls and routines, animation,
    // LateUpdate, deferred destroys, scene switches, drawing.
    void Frame(float dt);
    // Runs `frames` frames of 1/60 s.
    void Step(int frames, float dt = 1.f / 60.f);
    // OnApplicationQuit on every live component.
    void Quit();

    const EngineConfig& config() const { return config_; }
    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& scheduler() { return scheduler_; }
    Scene& templateStore() { return *templates_; }
    template <class T>
    T* subsystem() const {
        for (auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Engine internals, used by SceneObject and Component.
    void ComponentWentLive(Component* c);
    void ComponentLeftLive(Component* c);
    void QueueDestroy(SceneObject* obj, float delay);
    void QueueRemove(Component* c);
    void NotifyDestroyed(SceneObject& obj);
    void NotifyLayerChanged(SceneObject& obj);
    void NotifyParentChanged(SceneObject& obj);
    void NotifySceneActivated(Scene& scene);
    size_t liveComponentCount() const { return liveCount_; }

private:
    void RunPendingStarts();
    void ProcessDestroys();
    template <class F>
    void ForEachLive(F&& f);

    static Engine* current_;
    uint64_t serial_ = 0;
    EngineConfig config_;
    SceneManager scenes_;
    RoutineScheduler scheduler_;
    std::unique_ptr<Scene> templates_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::vector<Component*> live_;
    size_t liveCount_ = 0;
    size_t liveHoles_ = 0;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<Component>> pendingStartSwap_;
    struct DelayedDestroy {
        Handle<SceneObject> obj;
        double at;
    };
    std::vector<Handle<SceneObject>> destroyQueue_;
    std::vector<Handle<SceneObject>> destroyQueueSwap_;
    std::vector<DelayedDestroy> delayedDestroy_;
    std::vector<Handle<Component>> removeQueue_;
};

}  // namespace engine
