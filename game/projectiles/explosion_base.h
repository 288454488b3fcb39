#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace BulletManagement {

// A blast: its damage zone is on for 0.2 s, the picture lingers, then it goes back to the pool.
// Kinds differ in their cue, their linger time and (one of them) a camera shake.
class ExplosionBase : public engine::Component {
public:
    static constexpr float kZoneTime = 0.2f;
    engine::Handle<engine::SceneObject> damageRange;

    void OnCreate() override;
    void OnDisable() override;
    void DamageTargetInRange();
    bool isRunning() const { return running_; }

protected:
    virtual float LingerTime() const { return 1.8f; }
    virtual void PlayCue();
    virtual void Extra() {}

private:
    engine::Routine EndRoutine();
    bool running_ = false;
};

}  // namespace BulletManagement
