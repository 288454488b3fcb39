/*
 * Keeps tweens in reusable slots and moves their objects once per AfterRoutines call. MovePath
 * takes a free slot or adds one, and Free returns it and raises its generation, which makes older
 * handles stop matching. Each step turns elapsed time into eased progress and that into a point on
 * the path; at the end the slot is freed before the callback runs.
 */
#include "engine/tween/tween_system.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {
TweenSystem* g_current = nullptr;
const SubsystemRegistrar kRegistrar("tween", 450, [](Engine&, const EngineConfig&) {
    return std::make_unique<TweenSystem>();
});
}  // namespace

TweenSystem::TweenSystem() {
    if (g_current) Log::Error("tween: a second tween system was made");
    g_current = this;
    records_.reserve(128);
    free_.reserve(128);
}

TweenSystem::~TweenSystem() {
    if (g_current == this) g_current = nullptr;
}

TweenSystem* TweenSystem::Current() {
    return g_current;
}

TweenHandle TweenSystem::MovePath(SceneObject& target, std::span<const Vec3> waypoints, float duration,
                                  int resolution) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    // A reused slot still holds its last tween's settings, so each one is set again; only the
    // generation carries over.
    Record& r = records_[index];
    r.active = true;
    r.startFrame = Time::frameCount();
    r.target = Handle<SceneObject>::Life(&target);
    r.path.Build(target.transform().position(), waypoints, resolution);
    // Zero, negative, infinite and NaN durations all become 0, which puts the object on the path's
    // end at the first update after the starting frame.
    r.duration = std::isfinite(duration) && duration > 0 ? duration : 0.f;
    r.elapsed = 0;
    r.ease = Ease::Linear;
    r.onComplete.Reset();
    ++active_;
    return TweenHandle(index, r.generation);
}

void TweenSystem::Free(uint32_t index) {
    Record& r = records_[index];
    if (!r.active) return;
    r.active = false;
    // A handle to slot 3 with generation 0 stops matching once this makes it 1, even after the
    // slot holds a new tween.
    ++r.generation;
    r.target.Reset();
    r.onComplete.Reset();
    free_.push_back(index);
    --active_;
}

TweenSystem::Record* TweenSystem::Find(uint32_t index, uint32_t generation) {
    if (index >= records_.size()) return nullptr;
    Record& r = records_[index];
    return r.active && r.generation == generation ? &r : nullptr;
}

const TweenSystem::Record* TweenSystem::Find(uint32_t index, uint32_t generation) const {
    return const_cast<TweenSystem*>(this)->Find(index, generation);
}

// Also checks the target, because a tween whose object has gone keeps its slot until the next
// AfterRoutines.
bool TweenSystem::IsActive(uint32_t index, uint32_t generation) const {
    const Record* r = Find(index, generation);
    return r && r->target.Get();
}

void TweenSystem::Kill(uint32_t index, uint32_t generation) {
    if (Find(index, generation)) Free(index);
}

void TweenSystem::SetCallback(uint32_t index, uint32_t generation, TweenCallback cb) {
    if (Record* r = Find(index, generation)) r->onComplete = std::move(cb);
}

void TweenSystem::SetEase(uint32_t index, uint32_t generation, Ease ease) {
    if (Record* r = Find(index, generation)) r->ease = ease;
}

float TweenSystem::Elapsed(uint32_t index, uint32_t generation) const {
    const Record* r = Find(index, generation);
    return r ? static_cast<float>(r->elapsed) : 0.f;
}

float TweenSystem::Duration(uint32_t index, uint32_t generation) const {
    const Record* r = Find(index, generation);
    return r ? r->duration : 0.f;
}

int TweenSystem::KillAll(const SceneObject& target) {
    int n = 0;
    for (uint32_t i = 0; i < records_.size(); ++i)
        if (records_[i].active && records_[i].target.Get() == &target) {
            Free(i);
            ++n;
        }
    return n;
}

void TweenSystem::AfterRoutines() {
    const float dt = Time::deltaTime();
    const uint64_t frame = Time::frameCount();
    // A callback may start or kill tweens: walk by index, re-read the size, never hold a
    // reference to a record across a callback.
    for (uint32_t i = 0; i < records_.size(); ++i) {
        if (!records_[i].active) continue;
        SceneObject* obj = records_[i].target.Get();
        // The object is gone, so the slot is released and the completion callback is dropped
        // uncalled.
        if (!obj) {
            Free(i);
            continue;
        }
        Record& r = records_[i];
        // The frame a tween starts in was spent before it existed.
        if (r.startFrame == frame) continue;
        r.elapsed += dt;
        // Within a microsecond of the end counts as the end (frame times are floats).
        const float u = r.duration > 0 && r.elapsed < r.duration - 1e-6
                            ? static_cast<float>(r.elapsed / r.duration)
                            : 1.f;
        // The position is set before the completion test, so a callback finds its object already
        // at the end.
        obj->transform().SetPosition(r.path.PointAt(EaseValue(r.ease, u)));
        if (u >= 1) {
            // Taken out first because Free resets the stored callback. Once it runs, r may no
            // longer be valid: a tween started inside may grow records_ or take this very slot.
            TweenCallback cb = std::move(r.onComplete);
            Free(i);
            if (cb) cb();
        }
    }
}

}  // namespace engine
