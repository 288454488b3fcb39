#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace BulletManagement {

// A zone that pulses for 0.2 s once every `damageInterval` seconds while its holder is out.
class DL_DamagteTimer : public engine::Component {
    LW_COMPONENT(DL_DamagteTimer)
public:
    static constexpr float kPulseTime = 0.2f;
    engine::Handle<engine::SceneObject> damageRange;
    float damageInterval = 2;
    float damageTimer = 2;

    void OnCreate() override { Rest(); }
    void OnEnable() override { Rest(); }  // a pooled holder starts a full interval, zone off
    void Update() override;

private:
    void Rest();
    engine::Routine Pulse();
};

}  // namespace BulletManagement
