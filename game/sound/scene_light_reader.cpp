/*
 * Keeps one replaceable reader function; with none set, reads return false and leave `out`
 * untouched.
 */
#include "game/sound/scene_light_reader.h"

namespace SoundManagement {
namespace {
SceneLightReader g_reader = nullptr;
}

void SetSceneLightReader(SceneLightReader reader) {
    g_reader = reader;
}

bool ReadSceneLight(SceneLight& out) {
    return g_reader && g_reader(out);
}

}  // namespace SoundManagement
