/*
 * Keeps a list of enabled virtual cameras and picks the leading one from it. Cameras join in
 * OnEnable, which also looks up the CameraNoise beside them, and leave in OnDisable or on
 * destruction; Active scans the list on each call.
 */
#include "engine/render/virtual_camera.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera_noise.h"

namespace engine {

LW_REGISTER(VirtualCamera) {
    t.Field("orthographicSize", &VirtualCamera::orthographicSize);
    t.Field("priority", &VirtualCamera::priority);
}

ComponentList<VirtualCamera>& VirtualCamera::All() {
    static ComponentList<VirtualCamera> list(&VirtualCamera::slot_, 8);
    return list;
}

VirtualCamera::~VirtualCamera() {
    All().Remove(this);
}

void VirtualCamera::OnEnable() {
    All().Add(this);
    noise_.Reset(GetComponent<CameraNoise>());
}

void VirtualCamera::OnDisable() {
    All().Remove(this);
}

CameraNoise* VirtualCamera::noise() const {
    return noise_.Get();
}

VirtualCamera* VirtualCamera::Active() {
    auto& all = All();
    VirtualCamera* best = nullptr;
    for (size_t i = 0; i < all.size(); ++i) {
        VirtualCamera* v = all.at(i);
        if (!v || !v->isActiveAndEnabled()) continue;
        // The >= lets the later entry win a tie: priorities 10, 20, 20 give the third.
        if (!best || v->priority >= best->priority) best = v;
    }
    return best;
}

}  // namespace engine
