/*
 * Drives the amplitude gain of a camera noise component through a short timed profile. ShakeCamera
 * silences the noise, rejects unusable durations and starts the Shake coroutine, whose steps all
 * reach the component through SetGain.
 */
#include "game/battle/camera_shake.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/camera_noise.h"

engine::Handle<CameraShake> CameraShake::instance_;

void CameraShake::OnCreate() {
    instance_ = engine::Handle<CameraShake>(this);
    initialPosition = currentPosition = transform().position();
    cbmcp.Reset(GetComponent<engine::CameraNoise>());
    SetGain(0);
}

void CameraShake::OnDestroy() {
    // Another instance may have taken the slot since, so only the current holder empties it.
    if (instance_.Get() == this) instance_.Reset();
}

void CameraShake::SetGain(float g) {
    if (engine::CameraNoise* n = cbmcp.Get()) n->amplitudeGain = g;
}

float CameraShake::gain() const {
    const engine::CameraNoise* n = cbmcp.Get();
    return n ? n->amplitudeGain : 0;
}

void CameraShake::ShakeCamera(float duration) {
    SetGain(0);
    // The profile is 1 s long for a duration of 1; other durations stretch both halves alike.
    if (!cbmcp || !std::isfinite(duration) || duration <= 0 || !gameObject().activeInHierarchy()) return;
    StartRoutine(Shake(duration));
}

// With duration 1 and the default intensity of 2, the gain is 2 for 0.5 s, 1 for the next 0.5 s,
// then 0.
engine::Routine CameraShake::Shake(float duration) {
    SetGain(shakeIntensity);
    co_await engine::Wait(duration * 0.5);
    SetGain(1);
    co_await engine::Wait(duration * 0.5);
    SetGain(0);
}

LW_REGISTER(CameraShake) {
    t.Field("shakeIntensity", &CameraShake::shakeIntensity);
}
