#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {
class Camera;
class VirtualCamera;
}  // namespace engine

// Pans the view with one finger and zooms it with two, by moving the virtual camera.
class CameraControl : public engine::Component {
    LW_COMPONENT(CameraControl)
public:
    engine::Handle<engine::VirtualCamera> cvCamera;
    engine::Vec2 osRange{8, 14};  // smallest and largest orthographic size
    float normalOS = 10;

    // size - 0.1 x scale, kept within osRange.
    void ScaleCamere(float scale);
    void HandleMouseScrollWheel(float distance);

    void OnCreate() override;
    void Update() override;

private:
    engine::Vec3 ScreenToWorld(engine::Vec2 screen) const;
    engine::Handle<engine::Camera> m_cam;
    bool m_fingerDown = false;
    engine::Vec3 m_oneFingerDragStartPos{};
    float m_twoFingerLastDistance = -1;
};
