#pragma once

// The collision layers the game's code names. Set at start-up; projectiles that hurt enemies
// use layer 11, those that hurt defenders layer 12.
namespace battlelayers {
inline constexpr int kEnemy = 8;
inline constexpr int kCharacter = 9;
inline constexpr int kPlaceCell = 10;
inline constexpr int kBulletOfCharacter = 11;
inline constexpr int kBulletOfEnemy = 12;
inline constexpr int kElecticGenerator = 13;
// The field-wide enemy detector: it meets enemies and nothing else.
inline constexpr int kTargetDetector = 14;
// Names the layers; safe to call more than once.
void Ensure();
// Which layers meet in the physics step. Cells are only ever queried, and the detector
// covers the whole field: left to meet everything, they would overlap every projectile
// and defender on the board each step for nothing.
void ApplyMatrix();
}  // namespace battlelayers
