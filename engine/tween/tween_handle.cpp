/*
 * Passes each handle call on with its slot index and generation, which the tween system checks
 * against the slot's present tween. The system is looked up anew each time, so a handle may
 * outlive it.
 */
#include "engine/tween/tween_handle.h"

#include "engine/tween/tween_system.h"

namespace engine {

bool TweenHandle::IsActive() const {
    TweenSystem* s = TweenSystem::Current();
    return s && s->IsActive(index_, generation_);
}

void TweenHandle::Kill() {
    if (TweenSystem* s = TweenSystem::Current()) s->Kill(index_, generation_);
}

// On a finished tween, or with no system, the callback is destroyed without being called.
TweenHandle& TweenHandle::OnComplete(TweenCallback callback) {
    if (TweenSystem* s = TweenSystem::Current()) s->SetCallback(index_, generation_, std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenSystem* s = TweenSystem::Current()) s->SetEase(index_, generation_, ease);
    return *this;
}

float TweenHandle::elapsed() const {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->Elapsed(index_, generation_) : 0.f;
}

float TweenHandle::duration() const {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->Duration(index_, generation_) : 0.f;
}

}  // namespace engine
