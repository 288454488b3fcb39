/*
 * Counts down in Update and runs Pulse at zero, which switches the zone on briefly; Rest puts both
 * back to their starting state.
 */
#include "game/projectiles/electric_zone_timer.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace BulletManagement {

void DL_DamagteTimer::Rest() {
    StopRoutine("Pulse");
    damageTimer = damageInterval;
    if (engine::SceneObject* z = damageRange.Get()) z->SetActive(false);
}

void DL_DamagteTimer::Update() {
    if (damageTimer != 0) damageTimer -= engine::Time::deltaTime();
    if (damageTimer <= 0) {
        // Overshoot is dropped: a timer at -0.01 restarts from the full 2 s.
        damageTimer = damageInterval;
        StopRoutine("Pulse");
        StartRoutine("Pulse", Pulse());
    }
}

engine::Routine DL_DamagteTimer::Pulse() {
    engine::SceneObject* z = damageRange.Get();
    if (!z) co_return;
    // Off then on gives a fresh enable even if the zone was already active.
    z->SetActive(false);
    z->SetActive(true);
    co_await engine::Wait(kPulseTime);
    // Looked up again because the zone may have gone during the wait.
    if (engine::SceneObject* again = damageRange.Get()) again->SetActive(false);
}

LW_REGISTER(DL_DamagteTimer) {
    t.Field("damageRange", &DL_DamagteTimer::damageRange);
    t.Field("damageInterval", &DL_DamagteTimer::damageInterval);
}

}  // namespace BulletManagement
