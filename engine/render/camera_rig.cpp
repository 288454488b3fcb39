#include "engine/render/camera_rig.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/camera_noise.h"
#include "engine/render/virtual_camera.h"

namespace engine {

void CameraRig::Apply() {
    Camera* cam = Camera::main();
    VirtualCamera* v = VirtualCamera::Active();
    if (!cam || !v) return;
    cam->orthographicSize = v->orthographicSize;
    // A virtual camera on the camera's own object would chase itself (and add the shake up).
    if (&cam->gameObject() == &v->gameObject()) return;
    Vec3 target = v->transform().position();
    Vec2 shake;
    if (CameraNoise* n = v->noise(); n && n->isActiveAndEnabled()) shake = n->Offset();
    const float z = cam->transform().position().z;
    cam->transform().SetPosition({target.x + shake.x, target.y + shake.y, z});
}

}  // namespace engine
