#pragma once

namespace SoundManagement {

// What the scene ambience needs of the weather: the light level and the weather kind.
struct SceneLight {
    float lightIntensity = 1;
    int weatherIndex = 0;  // 0 sunny, 1 rainy, 2 dust fog, 3 thunder storm
};

// The weather manager of the loaded scene tells the ambience about itself through this hook:
// the reader fills `out` and returns true while a weather manager exists. Without a reader,
// or when it returns false, the night ambience is left as it is.
using SceneLightReader = bool (*)(SceneLight& out);
void SetSceneLightReader(SceneLightReader reader);
bool ReadSceneLight(SceneLight& out);

}  // namespace SoundManagement
