#pragma once

namespace engine {
class SceneObject;
}

// The contact rule most defender projectiles share.
namespace bulletcontact {

// Fog strengthens the projectile: true and the new damage when `other` is a fog zone.
bool FogDamage(const engine::SceneObject& other, int initialDamage, int& damage);
// Flying normally: an enemy of the same terrain level, or an enemy item on any level, is hurt.
// Reflected: a defender is hurt. True when the projectile is used up.
bool Hit(engine::SceneObject& other, bool reflected, int dsIndex, int damage);
// Homing and lobbed kinds know no level: any enemy not turned to our side, or any item.
bool HitAnyLevel(engine::SceneObject& other, int damage, bool validity);

}  // namespace bulletcontact
