#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class SceneObject;
}

// Every call the battle frame makes into another subsystem goes through one of these, so that
// each call site is one small function. Each checks that its target exists and otherwise does
// nothing (or returns a neutral value): nothing here can reach a manager of an unloaded scene.
namespace battlelink {

// --- Flow: card selection, spawner, preview, sound, scene loading ---
void InitializeSpawner(engine::SceneObject* spawnEnemyController);
void StartSpawner(engine::SceneObject* spawnEnemyController);
// Ends the spawner for good: its flags, routines and the pause bar between waves.
void StopSpawner(engine::SceneObject* spawnEnemyController);
void CreatePreviews(engine::SceneObject* enemyPreviewController);
void DestroyPreviews(engine::SceneObject* enemyPreviewController);
void ClearLinkedEnemies();
// False when the scene has no card selection.
bool OpenCardSelection(const std::vector<int>& disableCardIDs);
void HideCardSelectionView();
void AllCardsToEnableState();
void AllCardsToDisableState();
// --autostart: press start on the card selection as soon as it opens.
void SetAutoStart(bool on);
bool AutoStart();
void ApplySelectedLevelWeather();
void PlayBGM(int index);
void ButtonClickSound();
// False when there is no scene loader (nothing happens then).
bool LoadToTargetScene(const std::string& sceneName);
void SetLoadCompleted();

// --- Economy ---
void SetMoneyProducers(bool on);
void CollectAllMoney();
int Money();
// One entry per generator, in row order.
void GeneratorPower(std::vector<int>& out);
int GetLevelStarsNum();

// --- Units ---
void DisableAllDefenders();
int WavesSent();
int EnemiesAlive();
int DefendersOnBoard();
bool HasDisableTrackMark(const engine::SceneObject& obj);
// Forced moves across a height step; false when the object has no such unit.
bool MoveDefenderTo(engine::SceneObject& obj, engine::Vec3 target);
bool MoveEnemyTo(engine::SceneObject& obj, engine::Vec3 target);
bool HasEnemy(const engine::SceneObject& obj);
bool HasDefender(const engine::SceneObject& obj);
bool SetEnemyDSIndex(engine::SceneObject& obj, int dsIndex);
// Straight and spreading defender projectiles, which a height step can stop.
bool StoppableBulletDSIndex(const engine::SceneObject& obj, int& dsIndex);
void DestroyStoppableBullet(engine::SceneObject& obj);
bool EnemyBulletDSIndex(const engine::SceneObject& obj, int& dsIndex);
void DestroyEnemyBullet(engine::SceneObject& obj);
// The edge boundaries: a defender or else an enemy is destroyed; then its projectile parts.
void DestroyUnitAtBoundary(engine::SceneObject& obj);
void DestroyBulletsAtBoundary(engine::SceneObject& obj);
// The boundary adjuster's kind; false when the object is not one or was adjusted already.
bool AdjustOnce(engine::SceneObject& obj, engine::Vec3 target);

// --- Engine facilities still being written ---
void BindClick(engine::SceneObject* button, std::function<void()> onClick);
enum class BattleKey { Pause, Speed, Menu };
bool KeyPressed(BattleKey key);

// --- Data ---
void RecordLevelVictory(int stars);
void SavePlayerDataAtQuit();

}  // namespace battlelink
