/*
 * Sends waves of pooled walkers down random rows and decides when the level is won.
 * InitializeLevelData should run before StartSpawnEnemy, because the Waves routine reads startTime
 * once at its beginning. Waves calls SpawnOne, which records each walker with its row in walkers_;
 * FixedUpdate then handles arrivals, drops finished walkers and checks for victory. The flags
 * started_, stopped_ and allSent_ link these steps.
 */
#include "game/battle/standin_spawner.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/resources/resources.h"
#include "game/battle/battle_ui.h"
#include "game/battle/game_progress_manager.h"
#include "game/battle/object_pool.h"
#include "game/battle/standin_enemy.h"
#include "game/data/data_manager.h"
#include "game/data/level_data_config.h"
#include "game/economy/power_manager.h"

engine::Handle<StandinSpawner> StandinSpawner::instance_;

void StandinSpawner::OnCreate() {
    instance_ = engine::Handle<StandinSpawner>(this);
    walkers_.reserve(64);
}

void StandinSpawner::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void StandinSpawner::InitializeLevelData() {
    auto* levels = engine::Resources::Load<LevelDataManagement::LevelDataConfig>(
        DataManagement::DataStore::levelDataPath);
    if (levels) {
        startTime = levels->startTime;
        if (!levels->spawnEnemiesInWaves.empty()) spawnEnemiesWithBatch = levels->spawnEnemiesInWaves;
    }
    // The selected level's interval replaces the current one if it is positive; a zero or negative
    // value leaves it unchanged.
    if (auto* dm = DataManagement::DataManager::Instance())
        if (const auto* level = dm->GetSelectedLevelData(); level && level->spwanInterval > 0)
            spwanInterval = level->spwanInterval;
}

void StandinSpawner::StartSpawnEnemy() {
    // One start per spawner: after StopSpawn or an earlier start, further calls do nothing.
    if (started_ || stopped_ || !gameObject().activeInHierarchy()) return;
    started_ = true;
    StartRoutine("waves", Waves());
}

void StandinSpawner::StopSpawn() {
    // Walkers already on the board are still tracked: FixedUpdate goes on draining and removing
    // them after the stop.
    stopped_ = true;
    StopAllRoutines();
}

engine::Routine StandinSpawner::Waves() {
    co_await engine::Wait(std::max(0.f, startTime));
    for (size_t i = 0; i < spawnEnemiesWithBatch.size(); ++i) {
        for (int k = 0; k < spawnEnemiesWithBatch[i]; ++k) {
            SpawnOne();
            co_await engine::Wait(engine::Random::Range(0.5f, 1.f));
        }
        ++wavesSent_;
        // With waves of 1, 2 and 3 walkers the bar goes to 1/3, 2/3 and then 1, each step after
        // the wave's last short pause.
        battleui::SetFill(progressBar.Get(), static_cast<float>(wavesSent_) / spawnEnemiesWithBatch.size());
        if (i + 1 < spawnEnemiesWithBatch.size()) co_await engine::Wait(std::max(0.f, spwanInterval));
    }
    // Set after the last pause, so an empty walkers_ list between waves does not count as victory.
    // An empty wave list gets here right after the start delay.
    allSent_ = true;
}

void StandinSpawner::SpawnOne() {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool || cellPositions.empty()) return;
    const int row = engine::Random::Range(0, static_cast<int>(cellPositions.size()));
    PowerManager* power = PowerManager::Instance();
    // The attempt is dropped, not moved to another row, so a wave may send fewer walkers than its
    // number.
    if (power && !power->GetDJ_Activeness(row)) return;  // a dark row receives nobody
    const engine::SceneObject* point = cellPositions[static_cast<size_t>(row)].Get();
    if (!point) return;
    engine::SceneObject* w = pool->GetObject(walkerTemplate);
    if (!w) return;
    engine::Vec3 p = point->transform().position();
    p.z = 0;
    w->transform().SetPosition(p);
    walkers_.push_back({engine::LifeHandle(w), row});
}

int StandinSpawner::walkersAlive() const {
    int n = 0;
    for (auto& w : walkers_)
        if (const engine::SceneObject* o = w.obj.Get(); o && o->activeInHierarchy()) ++n;
    return n;
}

void StandinSpawner::FixedUpdate() {
    // Inactive walkers are skipped here and removed below, so erasing does not disturb this loop.
    for (auto& w : walkers_) {
        engine::SceneObject* o = w.obj.Get();
        if (!o || !o->activeInHierarchy() || o->transform().position().x > generatorX) continue;
        auto* e = o->GetComponent<StandinEnemy>();
        // The walker's row doubles as the generator index. A walker without StandinEnemy costs
        // 100.
        if (PowerManager* power = PowerManager::Instance())
            power->UpdateElectricViews(w.row, e ? e->amountOfPowerLoss : 100, false);
        if (e)
            e->DestroyEnemy();
        else if (ObjectPool* pool = ObjectPool::Instance())
            pool->PushObject(o);
    }
    // Inactive counts as gone because pooled walkers are switched off, not necessarily destroyed.
    walkers_.erase(std::remove_if(walkers_.begin(), walkers_.end(),
                                  [](const Walker& w) {
                                      const engine::SceneObject* o = w.obj.Get();
                                      return !o || !o->activeInHierarchy();
                                  }),
                   walkers_.end());
    // Checked after the drains: if one of them leads to StopSpawn, stopped_ already blocks a
    // victory in the same step.
    if (allSent_ && !stopped_ && walkers_.empty()) {
        stopped_ = true;
        if (GameProgressManager* gpm = GameProgressManager::Instance()) gpm->GameVictory();
    }
}

LW_REGISTER(StandinSpawner) {
    t.Field("cellPositions", &StandinSpawner::cellPositions);
    t.Field("walkerTemplate", &StandinSpawner::walkerTemplate);
    t.Field("progressBar", &StandinSpawner::progressBar);
    t.Field("startTime", &StandinSpawner::startTime);
    t.Field("spwanInterval", &StandinSpawner::spwanInterval);
    t.Field("generatorX", &StandinSpawner::generatorX);
}
