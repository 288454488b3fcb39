/*
 * Drives the program frame by frame. Frame advances the clock, runs pending Starts, takes as many
 * fixed steps as the accumulated time pays for, then runs updates, delayed calls, routines and
 * late updates. Destroys and scene switches wait until after those passes, and drawing comes last.
 * Components may join or leave the live list in the middle of a pass, so a leaver's slot is only
 * nulled and the list is compacted near the end of the frame.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {
struct RegisteredSubsystem {
    const char* name;
    int order;
    SubsystemRegistrar::Factory make;
};
// A function-local static, so a registrar that runs during static initialisation finds the list
// already constructed.
std::vector<RegisteredSubsystem>& Registered() {
    static std::vector<RegisteredSubsystem> list;
    return list;
}
// At 0.02 s a step this allows 0.32 s of game time in one frame.
constexpr int kMaxFixedStepsPerFrame = 16;
// Lets a step run when rounding leaves the accumulator a hair short of it.
constexpr double kStepEps = 1e-9;
}  // namespace

Engine* Engine::current_ = nullptr;

SubsystemRegistrar::SubsystemRegistrar(const char* name, int order, Factory make) {
    Registered().push_back({name, order, std::move(make)});
}

Engine::Engine(const EngineConfig& config) : config_(config) {
    if (current_) Log::Error("a second Engine was created while one is alive");
    current_ = this;
    static uint64_t engines = 0;
    serial_ = ++engines;
    // The clock is global, so each new engine has to reset it.
    CurrentTime() = TimeState{};
    Application::SetHeadless(config.headless);
    Application::ClearQuitRequest();
    templates_ = std::make_unique<Scene>("(templates)", false);
    live_.reserve(4096);
    pendingStart_.reserve(1024);
    pendingStartSwap_.reserve(1024);
    destroyQueue_.reserve(512);
    destroyQueueSwap_.reserve(512);
    delayedDestroy_.reserve(128);
    removeQueue_.reserve(64);
    auto regs = Registered();
    // Sorts a copy; the stable sort keeps registration order among equal orders. A factory that
    // returns null adds no subsystem.
    std::stable_sort(regs.begin(), regs.end(), [](auto& a, auto& b) { return a.order < b.order; });
    for (auto& r : regs)
        if (auto s = r.make(*this, config_)) subsystems_.push_back(std::move(s));
}

Engine::~Engine() {
    // Scenes and templates go first, while the scheduler, the subsystems and current_ still exist,
    // because component destructors and destroy notices use them.
    scenes_.UnloadEverything();
    templates_->DestroyAll();
    scheduler_.Clear();
    // Popped from the back, so subsystems die in the reverse of their creation order.
    while (!subsystems_.empty())
        subsystems_.pop_back();
    templates_.reset();
    current_ = nullptr;
}

void Engine::ComponentWentLive(Component* c) {
    if (c->liveIndex_ == UINT32_MAX) {
        c->liveIndex_ = static_cast<uint32_t>(live_.size());
        live_.push_back(c);
        ++liveCount_;
    }
    // startQueued_ keeps a component that is toggled several times from being queued twice.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        pendingStart_.push_back(Handle<Component>(c));
    }
}

void Engine::ComponentLeftLive(Component* c) {
    if (c->liveIndex_ == UINT32_MAX) return;
    // Nulled rather than erased, so the indices of the others stay true and a running ForEachLive
    // is not disturbed.
    live_[c->liveIndex_] = nullptr;
    c->liveIndex_ = UINT32_MAX;
    ++liveHoles_;
    --liveCount_;
}

template <class F>
void Engine::ForEachLive(F&& f) {
    // The count is fixed up front, so a component that goes live during the pass waits for the
    // next one. Indexing also survives a reallocation by push_back, which iterators would not.
    for (size_t i = 0, n = live_.size(); i < n; ++i) {
        Component* c = live_[i];
        if (c && c->live_) f(c);
    }
}

void Engine::RunPendingStarts() {
    // Start can bring more components to life. They land in the emptied pendingStart_ while the
    // swapped list is walked, and the loop repeats until none are left.
    while (!pendingStart_.empty()) {
        pendingStartSwap_.clear();
        std::swap(pendingStart_, pendingStartSwap_);
        for (auto& h : pendingStartSwap_) {
            Component* c = h.Get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->live_) continue;  // re-queued when it goes live again
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::QueueDestroy(SceneObject* obj, float delay) {
    // The delay counts scaled game time, and the object is not marked as destroying until it is
    // due.
    if (delay > 0) {
        delayedDestroy_.push_back({Handle<SceneObject>(obj), CurrentTime().time + delay});
        return;
    }
    obj->MarkDestroying();
    destroyQueue_.push_back(Handle<SceneObject>(obj));
}

void Engine::QueueRemove(Component* c) {
    removeQueue_.push_back(Handle<Component>(c));
}

void Engine::NotifyDestroyed(SceneObject& obj) {
    for (auto& s : subsystems_)
        s->OnObjectDestroyed(obj);
}

void Engine::NotifyParentChanged(SceneObject& obj) {
    for (auto& s : subsystems_)
        s->OnParentChanged(obj);
}

void Engine::NotifyLayerChanged(SceneObject& obj) {
    for (auto& s : subsystems_)
        s->OnLayerChanged(obj);
}

void Engine::NotifySceneActivated(Scene& scene) {
    for (auto& s : subsystems_)
        s->OnSceneActivated(scene);
}

void Engine::ProcessDestroys() {
    const double now = CurrentTime().time;
    for (size_t i = 0; i < delayedDestroy_.size();) {
        if (now >= delayedDestroy_[i].at) {
            if (SceneObject* o = delayedDestroy_[i].obj.Get(); o && !o->isDestroying()) QueueDestroy(o, 0);
            // The last entry fills the gap and i stays put, so the moved entry is checked too. The
            // order of the list is not kept.
            delayedDestroy_[i] = delayedDestroy_.back();
            delayedDestroy_.pop_back();
        } else {
            ++i;
        }
    }
    // Callbacks may queue further destroys and removals. Eight rounds bound such a chain; what is
    // left waits for the next call.
    for (int round = 0; round < 8 && (!destroyQueue_.empty() || !removeQueue_.empty()); ++round) {
        // Walked by index, since OnDisable and OnDestroy may append to this queue.
        for (size_t i = 0; i < removeQueue_.size(); ++i) {
            Component* c = removeQueue_[i].Get();
            if (!c || c->removed_ || !c->owner_) continue;
            SceneObject* owner = c->owner_;
            c->removed_ = true;  // set first, so OnDisable can tell removal from disabling
            if (c->live_) {
                c->live_ = false;
                ComponentLeftLive(c);
                c->OnDisable();
            }
            if (c->created_) c->OnDestroy();
            // Done after the callbacks, so that anything they started is stopped as well.
            scheduler_.StopAll(c);
            scheduler_.CancelInvoke(c, 0, true);
            auto& comps = owner->components_;
            for (size_t k = 0; k < comps.size(); ++k)
                if (comps[k].get() == c) {
                    comps.erase(comps.begin() + static_cast<long>(k));
                    break;
                }
        }
        removeQueue_.clear();
        destroyQueueSwap_.clear();
        std::swap(destroyQueue_, destroyQueueSwap_);
        for (auto& h : destroyQueueSwap_)
            if (SceneObject* o = h.Get()) o->DestroySubtreeNow();
    }
}

void Engine::Frame(float dt) {
    TimeState& t = CurrentTime();
    // A NaN or infinite dt would spoil the running clock for good, so it counts as 0, as does a
    // negative one.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    ++t.frame;
    t.unscaledDelta = dt;
    t.unscaledTime += dt;
    // With a scale of 0 no game time accumulates, while unscaledTime runs on.
    t.delta = dt * t.scale;
    t.time += t.delta;

    for (auto& s : subsystems_)
        s->BeginFrame();
    RunPendingStarts();

    t.accumulator += t.delta;
    int steps = 0;
    // At 60 frames a second and 0.02 s steps, the first frame holds 0.0167 and takes no step; the
    // second holds 0.0333, takes one and carries 0.0133 over.
    while (t.accumulator >= Time::fixedDeltaTime() - kStepEps && steps < kMaxFixedStepsPerFrame) {
        t.accumulator -= Time::fixedDeltaTime();
        ++t.fixedSteps;
        t.fixedTime += Time::fixedDeltaTime();
        t.inFixed = true;
        ForEachLive([](Component* c) { c->FixedUpdate(); });
        for (auto& s : subsystems_)
            s->FixedStep(Time::fixedDeltaTime());
        for (auto& s : subsystems_)
            s->AfterFixedStep();
        scheduler_.ResumeAfterFixedStep();
        t.inFixed = false;
        // Components that went live during this step get Start before the next step's FixedUpdate.
        RunPendingStarts();
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame && t.accumulator > Time::fixedDeltaTime())
        t.accumulator = 0;  // a long stall is dropped rather than replayed

    ForEachLive([](Component* c) { c->Update(); });
    scheduler_.RunInvokes();
    scheduler_.ResumeAfterUpdate();
    for (auto& s : subsystems_)
        s->AfterRoutines();
    ForEachLive([](Component* c) { c->LateUpdate(); });
    for (auto& s : subsystems_)
        s->LateFrame();

    ProcessDestroys();
    scenes_.Advance();
    // Whatever was queued during the scene switch goes in this frame, before drawing.
    ProcessDestroys();

    // No pass is walking the list now, so the holes can be closed. Order is kept, and each
    // liveIndex_ must follow its component to the new slot.
    if (liveHoles_ > 0) {
        size_t w = 0;
        for (size_t i = 0; i < live_.size(); ++i)
            if (Component* c = live_[i]) {
                c->liveIndex_ = static_cast<uint32_t>(w);
                live_[w++] = c;
            }
        live_.resize(w);
        liveHoles_ = 0;
    }
    for (auto& s : subsystems_)
        s->Render();
}

void Engine::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        Frame(dt);
}

void Engine::Quit() {
    ForEachLive([](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace engine
