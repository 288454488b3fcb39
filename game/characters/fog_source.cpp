/*
 * Answers the fog question through one installed function; without a provider or scene, it is
 * false.
 */
#include "game/characters/fog_source.h"

namespace fogsource {
namespace {
Provider g_provider = nullptr;
}

void Install(Provider provider) {
    g_provider = provider;
}
bool FogOver(const engine::Scene* scene) {
    return g_provider && scene && g_provider(scene);
}
}  // namespace fogsource
