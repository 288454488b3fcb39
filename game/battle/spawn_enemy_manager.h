#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "game/data/enemy_data.h"
#include "game/data/level_data.h"
#include "game/data/level_data_config.h"
#include "game/data/vector2_int.h"

// Brings a battle's enemies onto the board: the level's timetable of waves, the progress bar
// with its night mark, the pause bar between waves with the next-wave button, the final wave,
// and victory once the field is empty. Custom mode (the endless days) uses the same machine.
class SpawnEnemyManager : public engine::Component {
    LW_COMPONENT(SpawnEnemyManager)
public:
    static constexpr float kLastWaveTextTime = 4;
    static constexpr float kEndCheckDelay = 5;
    static constexpr float kNightFallTime = 3;  // game seconds over which the light goes down
    static constexpr int kFinalBatch = 3;

    static SpawnEnemyManager* Instance() { return instance_.Get(); }

    SpawnEnemyManager() = default;
    SpawnEnemyManager(const SpawnEnemyManager& o);

    // --- scene data ---
    std::vector<engine::Handle<engine::SceneObject>> cellPositions;  // spawn point per row
    engine::Handle<engine::SceneObject> lastWave_Text;
    engine::Handle<engine::SceneObject> checkPoint;
    engine::Handle<engine::SceneObject> progressBar;        // image with fill
    engine::Handle<engine::SceneObject> progressMiddleBar;  // the night mark
    bool isUseCoolingProgressBar = true;
    engine::Handle<engine::SceneObject> nextWaveButton;
    engine::Handle<engine::SceneObject> coolingProgressBar;  // carries ProgressBar
    // Custom mode ends through the challenge flow, which sets this.
    std::function<void()> customVictory;

    // --- timetable ---
    float startTime = 10;
    int turnWave = 3;
    float additionalTime = 0;
    float spwanInterval = 0;
    std::vector<int> spawnEnemiesWithBatch;
    int num_LastWaveOfEnemies = 20;
    float totalProgress = 360;
    int isUseZYJT = 0;
    float nightIntensity = 0.2f;  // the light once night has fallen
    float mainTimer = 0;
    bool isStartSpwn = false;
    bool isEndSpawn = false;
    int times = 0;
    bool isCustomMode = false;
    bool isOneWaveCompleted = false;
    float customWaitTime = 0;
    float customMaxOffsetTime = 0;
    int customSpawnNum = 1;
    DataManagement::Vector2Int customRange{0, 0};

    // --- preparing ---
    // From the DataManager's selected level and the configuration resources.
    void InitializeLevelData();
    // The same from given records (tests, tools).
    void InitializeLevel(const LevelDataManagement::LevelData& level,
                         const LevelDataManagement::LevelDataConfig& cfg,
                         const std::vector<DataManagement::EnemyData*>& enemies);
    void InitializeCustom(float startTime, int turnWave, float additionalTime, float spwanInterval,
                          float totalProgress, int num_LastWaveOfEnemies, int isUseZYJT,
                          const std::vector<int>& disableEnemies);
    void InitializeCustomFrom(float startTime, int turnWave, float additionalTime, float spwanInterval,
                              float totalProgress, int num_LastWaveOfEnemies, int isUseZYJT,
                              const std::vector<int>& disableEnemies,
                              const std::vector<int>& spawnEnemiesInWaves,
                              const std::vector<DataManagement::EnemyData*>& enemies);

    // --- running ---
    void StartSpawnEnemy();
    void CustomStartSpawnEnemy(int days);
    // Ends the spawner for good: flags down, routines stopped, the pause bar and button hidden.
    void StopSpawn();
    void RandomSpawnEnemy(int spawnNum, int batchNum);
    void SpecifyRandomSpawnEnemy(int spawnNum, int batchNum, DataManagement::Vector2Int range);
    void CustomRandomSpawnEnemy(int spawnNum, int batchNum);
    void SpwanLastWaveOfEnemies();
    // The next-wave button.
    void SkipPause();

    // --- reading ---
    int wavesSent() const { return wavesSent_; }
    int enemiesSent() const { return enemiesSent_; }
    int templateCount() const { return static_cast<int>(enemyTemplates.size()); }
    int customKindCount() const { return static_cast<int>(allEnemiesData.size()); }
    bool isStopped() const { return stopped_; }
    bool isLastWaveSent() const { return lastWaveSent_; }
    bool hasDeclaredVictory() const { return victory_; }

    void Awake() override;
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    engine::Routine AdventureWaves();
    engine::Routine CustomWaves();
    void Wire();
    void WavePause();
    void OnOneWaveCompleted();
    void SpawnOne(const engine::SceneObject* tmpl, int row);
    bool BattleOver() const;
    void SetFill(float f);
    void ShowObject(const engine::Handle<engine::SceneObject>& h, bool shown);
    static void ResolveTemplates(const std::vector<int>& ids,
                                 const std::vector<DataManagement::EnemyData*>& enemies,
                                 std::vector<engine::Handle<engine::SceneObject>>& out);

    static engine::Handle<SpawnEnemyManager> instance_;
    std::vector<engine::Handle<engine::SceneObject>> enemyTemplates;  // adventure kinds
    std::vector<engine::Handle<engine::SceneObject>> allEnemiesData;  // custom kinds' templates
    std::vector<bool> rows_;                                          // reused: running generators
    bool wired_ = false;
    bool stopped_ = false;
    bool lastWaveSent_ = false;
    bool victory_ = false;
    int wavesSent_ = 0;
    int enemiesSent_ = 0;
    int days_ = 1;
    float lastWaveTextLeft_ = -1;
    float endCheckIn_ = -1;
    float nightElapsed_ = -1;
    float nightFrom_ = 1;
};
