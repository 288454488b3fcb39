#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera_noise.h"
#include "engine/render/component_list.h"

namespace engine {

class CameraNoise;

// A place the main camera should be: each frame, after LateUpdate, the main camera takes the
// x and y of the live virtual camera with the highest priority (the latest switched on among
// equals) and its orthographic size, plus the shake of a CameraNoise on the same object. Move
// and zoom the virtual camera, never the main camera, while one is live.
class VirtualCamera : public Component {
    LW_COMPONENT(VirtualCamera)
public:
    float orthographicSize = 5;
    int priority = 10;

    VirtualCamera() = default;
    VirtualCamera(const VirtualCamera& o) = default;
    ~VirtualCamera() override;

    static VirtualCamera* Active();
    // The noise channel on this object, if any (found when this camera goes live).
    CameraNoise* noise() const;

    void OnEnable() override;
    void OnDisable() override;

    static ComponentList<VirtualCamera>& All();

private:
    friend class CameraNoise;
    ListSlot slot_;
    Handle<CameraNoise> noise_;
};

}  // namespace engine
