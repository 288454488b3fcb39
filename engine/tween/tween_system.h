#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/tween/catmull_rom_path.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class SceneObject;

// Runs the tweens of the engine after Update and routines, on game time. Records are pooled:
// once the pool has grown to the largest number of tweens alive at one time, starting,
// running and ending tweens allocate nothing.
class TweenSystem final : public Subsystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    static TweenSystem* Current();

    // Moves `target` from where it is through the waypoints (world positions) along a
    // Catmull-Rom curve in `duration` seconds of game time. The tween ends early, without its
    // callback, when the object is destroyed or starts a new life in a pool.
    TweenHandle MovePath(SceneObject& target, std::span<const Vec3> waypoints, float duration,
                         int resolution = 10);
    int KillAll(const SceneObject& target);
    int activeCount() const { return active_; }
    size_t poolSize() const { return records_.size(); }

    void AfterRoutines() override;

    // For TweenHandle.
    bool IsActive(uint32_t index, uint32_t generation) const;
    void Kill(uint32_t index, uint32_t generation);
    void SetCallback(uint32_t index, uint32_t generation, TweenCallback cb);
    void SetEase(uint32_t index, uint32_t generation, Ease ease);
    float Elapsed(uint32_t index, uint32_t generation) const;
    float Duration(uint32_t index, uint32_t generation) const;

private:
    struct Record {
        uint32_t generation = 1;
        bool active = false;
        uint64_t startFrame = 0;
        Handle<SceneObject> target;
        CatmullRomPath path;
        float duration = 0;
        double elapsed = 0;  // double: sixty additions a second must not drift past the end
        Ease ease = Ease::Linear;
        TweenCallback onComplete;
    };
    Record* Find(uint32_t index, uint32_t generation);
    const Record* Find(uint32_t index, uint32_t generation) const;
    void Free(uint32_t index);

    std::vector<Record> records_;
    std::vector<uint32_t> free_;
    int active_ = 0;
};

}  // namespace engine
