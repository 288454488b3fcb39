/*
 * Turns off collisions between the projectile layers and the layers they must pass through. Pairs
 * not named here keep the setting they already have.
 */
#include "game/projectiles/projectile_layers.h"

#include "engine/physics/physics2d.h"
#include "game/battle/battle_layers.h"

namespace projectilelayers {

void Apply() {
    using engine::Physics2D;
    namespace bl = battlelayers;
    const int mine = bl::kBulletOfCharacter, theirs = bl::kBulletOfEnemy;
    for (int l : {bl::kCharacter, bl::kPlaceCell, bl::kElecticGenerator, mine, theirs})
        Physics2D::IgnoreLayerCollision(mine, l, true);
    // The pair of the two projectile layers is already covered by the first loop.
    for (int l : {bl::kEnemy, bl::kPlaceCell, bl::kElecticGenerator, theirs})
        Physics2D::IgnoreLayerCollision(theirs, l, true);
}

}  // namespace projectilelayers
