#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace engine {
class CameraNoise;
}

// Shakes the view on big explosions through the noise channel of the virtual camera it sits on.
class CameraShake : public engine::Component {
    LW_COMPONENT(CameraShake)
public:
    static CameraShake* Instance() { return instance_.Get(); }

    engine::Vec3 initialPosition{};
    engine::Vec3 currentPosition{};
    float shakeIntensity = 2;  // gain of the first half of a shake

    // A strong first half and a weaker second half, then still. Overlapping shakes each run
    // their steps; the latest step sets the gain. A missing noise channel is ignored.
    void ShakeCamera(float duration);
    float gain() const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Routine Shake(float duration);
    void SetGain(float g);
    static engine::Handle<CameraShake> instance_;
    engine::Handle<engine::CameraNoise> cbmcp;
};
