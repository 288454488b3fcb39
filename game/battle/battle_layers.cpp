#include "game/battle/battle_layers.h"

#include "engine/core/layers.h"
#include "engine/physics/physics2d.h"

namespace battlelayers {

void Ensure() {
    engine::Layers::SetName(kEnemy, "Enemy");
    engine::Layers::SetName(kCharacter, "Character");
    engine::Layers::SetName(kPlaceCell, "PlaceCell");
    engine::Layers::SetName(kBulletOfCharacter, "BulletOfCharacter");
    engine::Layers::SetName(kBulletOfEnemy, "BulletOfEnemy");
    engine::Layers::SetName(kElecticGenerator, "ElecticGenerator");
    engine::Layers::SetName(kTargetDetector, "TargetDetector");
}

void ApplyMatrix() {
    for (int l = 0; l < 32; ++l) {
        engine::Physics2D::IgnoreLayerCollision(kPlaceCell, l, true);
        engine::Physics2D::IgnoreLayerCollision(kTargetDetector, l, l != kEnemy);
    }
}

namespace {
// Templates and scenes name these layers, so they must be known before anything is loaded.
[[maybe_unused]] const bool g_named = (Ensure(), true);
}  // namespace

}  // namespace battlelayers
