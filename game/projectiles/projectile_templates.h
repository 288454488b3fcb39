#pragma once

// The base projectile kinds and their hit effects as object templates, defined in code.
namespace projectiletemplates {
inline constexpr const char* kStraight = "Bullet_Straight";
inline constexpr const char* kHoming = "Bullet_Homing";
inline constexpr const char* kLob = "Bullet_Lob";
inline constexpr const char* kSpread = "Bullet_Spread";
inline constexpr const char* kRotating = "Bullet_Rotating";
inline constexpr const char* kHitSpark = "Effect_HitSpark";
inline constexpr const char* kHomingSpark = "Effect_HomingSpark";
inline constexpr const char* kSpreadSpark = "Effect_SpreadSpark";
inline constexpr const char* kLobExplosion = "Effect_LobExplosion";
// Defines every template once (also the layer rules of projectiles); later calls do nothing.
void Ensure();
}  // namespace projectiletemplates
