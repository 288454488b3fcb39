#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/resources/templates.h"

// STAND-IN until the wave spawner of the enemy subsystem exists: sends plain walkers down the
// rows of running generators, a few per wave, and declares victory when the last wave is
// cleared. A walker reaching the generator column drains its generator. Replace with
// SpawnEnemyManager; the battle links call InitializeLevelData, StartSpawnEnemy and StopSpawn.
class StandinSpawner : public engine::Component {
    LW_COMPONENT(StandinSpawner)
public:
    static StandinSpawner* Instance() { return instance_.Get(); }

    std::vector<engine::Handle<engine::SceneObject>> cellPositions;  // spawn point per row
    engine::TemplateRef walkerTemplate;
    engine::Handle<engine::SceneObject> progressBar;  // image filled by the waves sent
    float startTime = 10;
    float spwanInterval = 12;
    float generatorX = -19.5f;  // a walker reaching this x drains its row's generator
    std::vector<int> spawnEnemiesWithBatch{1, 2, 3};

    void InitializeLevelData();
    void StartSpawnEnemy();
    // Flags down, routines stopped; nothing more is sent and no victory is declared.
    void StopSpawn();
    int wavesSent() const { return wavesSent_; }
    int walkersAlive() const;
    bool isStarted() const { return started_; }
    bool isStopped() const { return stopped_; }

    void OnCreate() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    struct Walker {
        engine::Handle<engine::SceneObject> obj;  // life handle
        int row = 0;
    };
    engine::Routine Waves();
    void SpawnOne();

    static engine::Handle<StandinSpawner> instance_;
    std::vector<Walker> walkers_;
    int wavesSent_ = 0;
    bool started_ = false;
    bool stopped_ = false;
    bool allSent_ = false;
};
