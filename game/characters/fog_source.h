#pragma once

namespace engine {
class Scene;
}

// Whether dust fog lies over a scene. The weather subsystem installs the answer; until then
// there is no fog. The scene is passed so that a weather manager of another scene never counts.
namespace fogsource {
using Provider = bool (*)(const engine::Scene* scene);
void Install(Provider provider);
bool FogOver(const engine::Scene* scene);
}  // namespace fogsource
