#pragma once

namespace engine {

// Moves the main camera to the live virtual camera (position, orthographic size, shake).
// The render system runs it each frame after LateUpdate, also when drawing is switched off.
class CameraRig {
public:
    static void Apply();
};

}  // namespace engine
