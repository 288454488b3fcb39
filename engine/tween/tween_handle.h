#pragma once
#include <cstdint>

#include "engine/tween/ease.h"
#include "engine/tween/inline_function.h"

namespace engine {

using TweenCallback = InlineFunction<void(), 48>;

// Names one running tween. It reads as finished once the tween completed, was killed, or
// its object went away (destroyed, or parked by a pool); all calls are then harmless no-ops.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;
    // Stops the tween where it is; its completion callback is dropped, never called.
    void Kill();
    // Called once, right after the object has been put on the path's end.
    TweenHandle& OnComplete(TweenCallback callback);
    TweenHandle& SetEase(Ease ease);
    float elapsed() const;
    float duration() const;

private:
    friend class TweenSystem;
    TweenHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = UINT32_MAX;
    uint32_t generation_ = 0;
};

}  // namespace engine
