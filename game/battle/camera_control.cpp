/*
 * Turns touches into changes of the virtual camera: two fingers alter its orthographic size, one
 * finger moves it. The real camera on this object is only read, to convert screen points to world
 * points. Update carries the gesture's state from frame to frame and drops it when the number of
 * fingers no longer fits.
 */
#include "game/battle/camera_control.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/camera_noise.h"
#include "engine/render/virtual_camera.h"

void CameraControl::OnCreate() {
    m_cam.Reset(GetComponent<engine::Camera>());
    // The starting size is applied as it stands; osRange takes effect with the first zoom.
    if (engine::VirtualCamera* v = cvCamera.Get()) v->orthographicSize = normalOS;
}

engine::Vec3 CameraControl::ScreenToWorld(engine::Vec2 screen) const {
    const engine::Camera* cam = m_cam.Get();
    return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}) : engine::Vec3{screen.x, screen.y, 0};
}

void CameraControl::ScaleCamere(float scale) {
    engine::VirtualCamera* v = cvCamera.Get();
    if (!v) return;
    // Sorting the two ends lets osRange be given either way round, as std::clamp needs the lower
    // bound first. A positive scale zooms in: size 10 with scale 5 becomes 9.5.
    const float lo = std::min(osRange.x, osRange.y), hi = std::max(osRange.x, osRange.y);
    v->orthographicSize = std::clamp(v->orthographicSize - 0.1f * scale, lo, hi);
}

void CameraControl::HandleMouseScrollWheel(float distance) {
    if (distance != 0) ScaleCamere(distance);
}

void CameraControl::Update() {
    const int touches = engine::Input::touchCount();
    if (touches == 2) {
        const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
        const float d = engine::Vec2::Distance(a.position, b.position);
        // A negative distance means that no pinch is under way, so the first frame counts as no
        // change and the view does not jump. After that, fingers 50 pixels further apart give
        // scale 5, which is 0.5 off the size.
        if (m_twoFingerLastDistance < 0) m_twoFingerLastDistance = d;
        ScaleCamere((d - m_twoFingerLastDistance) * 0.1f);
        m_twoFingerLastDistance = d;
        // The finger left after a pinch must not drag from where the pinch began.
        m_fingerDown = false;
        return;
    }
    m_twoFingerLastDistance = -1;
    if (touches != 1) {
        m_fingerDown = false;
        return;
    }
    const engine::Touch t = engine::Input::GetTouch(0);
    if (t.phase == engine::TouchPhase::Began) {
        m_fingerDown = true;
        m_oneFingerDragStartPos = ScreenToWorld(t.position);
    } else if (t.phase == engine::TouchPhase::Moved && m_fingerDown) {
        engine::VirtualCamera* v = cvCamera.Get();
        const engine::Camera* cam = m_cam.Get();
        if (!v || !cam) return;
        const engine::Vec3 p = ScreenToWorld(t.position);
        const engine::Vec3 c = cam->transform().position();
        // Keeps the world point first touched under the finger. If the drag began at x 4 and the
        // finger is now over x 3 with the camera at 0, the camera goes to 4 - 3 + 0 = 1. The
        // virtual camera keeps its own z.
        v->transform().SetPosition({m_oneFingerDragStartPos.x - p.x + c.x,
                                    m_oneFingerDragStartPos.y - p.y + c.y, v->transform().position().z});
    }
}

LW_REGISTER(CameraControl) {
    t.Field("cvCamera", &CameraControl::cvCamera);
    t.Field("osRange", &CameraControl::osRange);
    t.Field("normalOS", &CameraControl::normalOS);
}
