/*
 * Runs the enemy side of a battle from a timetable. An Initialize method fills the timetable and
 * the template list, a Start method resets the clock and launches the coroutine that sends the
 * batches, and Update turns mainTimer into the progress fill. When the fill reaches 1, Update has
 * the coroutine cut off and the final wave sent; after a delay FixedUpdate waits until no enemy is
 * alive and declares victory. isCustomMode separates the two modes, which keep their own template
 * lists and coroutines. stopped_ and lastWaveSent_ turn away callbacks that arrive too late.
 */
#include "game/battle/spawn_enemy_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/light2d.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "game/battle/battle_links.h"
#include "game/battle/game_progress_manager.h"
#include "game/battle/object_pool.h"
#include "game/battle/spawn_progress_bar.h"
#include "game/data/data_manager.h"
#include "game/economy/power_manager.h"
#include "game/enemies/enemy.h"

using engine::SceneObject;

engine::Handle<SpawnEnemyManager> SpawnEnemyManager::instance_;

// Copies the scene references and the timetable only. Run state, resolved templates, wired_ and
// customVictory keep their defaults, so a copy wires its own button and bar and needs an
// Initialize call before it has anything to send. A new configuration field must be added to this
// list by hand, or copies silently get its default.
SpawnEnemyManager::SpawnEnemyManager(const SpawnEnemyManager& o)
    : engine::Component(o),
      cellPositions(o.cellPositions),
      lastWave_Text(o.lastWave_Text),
      checkPoint(o.checkPoint),
      progressBar(o.progressBar),
      progressMiddleBar(o.progressMiddleBar),
      isUseCoolingProgressBar(o.isUseCoolingProgressBar),
      nextWaveButton(o.nextWaveButton),
      coolingProgressBar(o.coolingProgressBar),
      startTime(o.startTime),
      turnWave(o.turnWave),
      additionalTime(o.additionalTime),
      spwanInterval(o.spwanInterval),
      spawnEnemiesWithBatch(o.spawnEnemiesWithBatch),
      num_LastWaveOfEnemies(o.num_LastWaveOfEnemies),
      totalProgress(o.totalProgress),
      isUseZYJT(o.isUseZYJT),
      nightIntensity(o.nightIntensity) {}

void SpawnEnemyManager::OnCreate() {
    // The spawner created last is the one Instance() returns.
    instance_.Reset(this);
    rows_.reserve(16);
}

void SpawnEnemyManager::Awake() {
    Wire();
}

void SpawnEnemyManager::OnDestroy() {
    // Compared first, so that destroying an older spawner does not clear a newer one that has
    // taken its place.
    if (instance_.Is(this)) instance_.Reset();
}

void SpawnEnemyManager::ShowObject(const engine::Handle<SceneObject>& h, bool shown) {
    if (SceneObject* o = h.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

// Called from Awake and from every Initialize and Start method, so the order in which they run
// does not matter. wired_ keeps the click handler from being bound twice.
void SpawnEnemyManager::Wire() {
    if (wired_) return;
    wired_ = true;
    ShowObject(lastWave_Text, false);
    if (!isUseCoolingProgressBar) return;
    // The callbacks hold a handle instead of `this`, so a click or a completion that comes after
    // the spawner is gone finds null and does nothing.
    engine::Handle<SpawnEnemyManager> self(this);
    battlelink::BindClick(nextWaveButton.Get(), [self] {
        if (SpawnEnemyManager* s = self.Get()) s->SkipPause();
    });
    ShowObject(nextWaveButton, false);
    SceneObject* barObj = coolingProgressBar.Get();
    if (auto* bar = barObj ? barObj->GetComponent<ProgressBar>() : nullptr)
        bar->OnCompleted = [self] {
            if (SpawnEnemyManager* s = self.Get()) s->OnOneWaveCompleted();
        };
}

// ---------------------------------------------------------------- preparing

void SpawnEnemyManager::ResolveTemplates(const std::vector<int>& ids,
                                         const std::vector<DataManagement::EnemyData*>& enemies,
                                         std::vector<engine::Handle<SceneObject>>& out) {
    for (int id : ids) {
        // Ids count from 1 and name a position in the list: id 3 reads enemies[2], while 0 or an
        // id past the end gives null. An id listed twice is added twice and so takes up two places
        // in the draw.
        const DataManagement::EnemyData* d = (id >= 1 && static_cast<size_t>(id) <= enemies.size())
                                                 ? enemies[static_cast<size_t>(id - 1)]
                                                 : nullptr;
        if (!d || d->template_.empty() || !engine::Templates::Has(d->template_.name)) {
            // An entry that cannot be sent is left out; the rest of the level goes on.
            engine::Log::Warn("ID不存在: %d", id);
            continue;
        }
        out.emplace_back(const_cast<SceneObject*>(engine::Templates::Find(d->template_.name)));
    }
}

void SpawnEnemyManager::InitializeLevelData() {
    auto* dm = DataManagement::DataManager::Instance();
    LevelDataManagement::LevelData* level = dm ? dm->GetSelectedLevelData() : nullptr;
    auto* cfg = engine::Resources::Load<LevelDataManagement::LevelDataConfig>(
        DataManagement::DataStore::levelDataPath);
    if (!level || !cfg) {
        engine::Log::Warn("spawner: no level selected or no level configuration; nothing will be sent");
        return;
    }
    // dm needs no check of its own here: level is non-null only when dm was.
    InitializeLevel(*level, *cfg, dm->GetEnemyDataList());
}

void SpawnEnemyManager::InitializeLevel(const LevelDataManagement::LevelData& level,
                                        const LevelDataManagement::LevelDataConfig& cfg,
                                        const std::vector<DataManagement::EnemyData*>& enemies) {
    Wire();
    startTime = cfg.startTime;
    spawnEnemiesWithBatch = cfg.spawnEnemiesInWaves;
    turnWave = cfg.turnWave;
    num_LastWaveOfEnemies = cfg.num_LastWaveOfEnemies;
    // Emptied first, because ResolveTemplates appends and a second initialization would otherwise
    // keep the previous level's kinds.
    enemyTemplates.clear();
    // The order matters: RandomSpawnEnemy sends entry 0 in the batches before turnWave, so the
    // first ordinary kind that resolves is the one that opens the level.
    ResolveTemplates(level.ordinaryEnemiesIndex, enemies, enemyTemplates);
    ResolveTemplates(level.specialEnemiesIndex, enemies, enemyTemplates);
    // The level's board objects.
    if (const SceneObject* tmpl = level.sceneObjectsData.template_.Get())
        if (ObjectPool* pool = ObjectPool::Instance())
            for (const engine::Vec3& p : level.sceneObjectsData.spawnPositions)
                if (SceneObject* o = pool->GetObject(tmpl)) {
                    o->transform().SetParent(&transform());
                    o->transform().SetPosition(p);
                }
    additionalTime = level.additionalTime;
    spwanInterval = level.spwanInterval;
    totalProgress = level.totalProgress;
    isUseZYJT = level.isUseZYJT;
    nightIntensity = level.lightIntensity.y;
    // The mark appears under the same condition, isUseZYJT == 1, that lets Update start the light
    // fade at half progress.
    ShowObject(progressMiddleBar, isUseZYJT == 1);
    isCustomMode = false;
}

void SpawnEnemyManager::InitializeCustom(float startTime_, int turnWave_, float additionalTime_,
                                         float spwanInterval_, float totalProgress_, int num_Last,
                                         int isUseZYJT_, const std::vector<int>& disableEnemies) {
    auto* dm = DataManagement::DataManager::Instance();
    auto* cfg = engine::Resources::Load<LevelDataManagement::LevelDataConfig>(
        DataManagement::DataStore::levelDataPath);
    // Stands in for the enemy list when there is no DataManager. A missing configuration likewise
    // gives an empty batch list, so CustomWaves sends nothing and only the final wave is left to
    // come.
    static const std::vector<DataManagement::EnemyData*> kNone;
    InitializeCustomFrom(startTime_, turnWave_, additionalTime_, spwanInterval_, totalProgress_, num_Last,
                         isUseZYJT_, disableEnemies, cfg ? cfg->spawnEnemiesInWaves : std::vector<int>{},
                         dm ? dm->GetEnemyDataList() : kNone);
}

// Must run before CustomStartSpawnEnemy, which reads startTime and the size of allEnemiesData.
// That list is compacted: disabled and unresolvable kinds leave no gap, so its indices are not
// enemy ids. With ids 1 to 4 and 2 disabled, index 1 is enemy 3. nightIntensity is not set here
// and keeps the value it had.
void SpawnEnemyManager::InitializeCustomFrom(float startTime_, int turnWave_, float additionalTime_,
                                             float spwanInterval_, float totalProgress_, int num_Last,
                                             int isUseZYJT_, const std::vector<int>& disableEnemies,
                                             const std::vector<int>& spawnEnemiesInWaves,
                                             const std::vector<DataManagement::EnemyData*>& enemies) {
    Wire();
    spawnEnemiesWithBatch = spawnEnemiesInWaves;
    allEnemiesData.clear();
    for (const DataManagement::EnemyData* d : enemies) {
        if (!d || std::find(disableEnemies.begin(), disableEnemies.end(), d->id) != disableEnemies.end())
            continue;
        if (d->template_.empty() || !engine::Templates::Has(d->template_.name)) {
            engine::Log::Warn("ID不存在: %d", d->id);
            continue;
        }
        allEnemiesData.emplace_back(const_cast<SceneObject*>(engine::Templates::Find(d->template_.name)));
    }
    startTime = startTime_;
    turnWave = turnWave_;
    additionalTime = additionalTime_;
    spwanInterval = spwanInterval_;
    totalProgress = totalProgress_;
    num_LastWaveOfEnemies = num_Last;
    isUseZYJT = isUseZYJT_;
    ShowObject(progressMiddleBar, isUseZYJT == 1);
    isCustomMode = true;
}

// ---------------------------------------------------------------- running

void SpawnEnemyManager::SetFill(float f) {
    SceneObject* o = progressBar.Get();
    if (auto* img = o ? o->GetComponent<engine::Image>() : nullptr) img->fillAmount = std::clamp(f, 0.f, 1.f);
}

// Needs an Initialize call first; with an empty batch list or no templates the clock runs but
// nobody is sent. The clock starts now, so the initial startTime wait already counts toward
// totalProgress.
void SpawnEnemyManager::StartSpawnEnemy() {
    Wire();
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    stopped_ = false;
    SetFill(0);
    mainTimer = 0;
    times = 0;
    isStartSpwn = true;
    StartRoutine("waves", AdventureWaves());
}

void SpawnEnemyManager::CustomStartSpawnEnemy(int days) {
    Wire();
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    stopped_ = false;
    SetFill(0);
    mainTimer = 0;
    times = 0;
    isStartSpwn = true;
    // The day sets the difficulty. With startTime 10, day 1 gives one enemy per draw, a 10 s wait,
    // gaps of up to 2 s and kinds 0 to 7. Day 4 gives two per draw, a 2.5 s wait, gaps of up to
    // 0.5 s and kinds 2 to 10, as far as the list reaches.
    days_ = days <= 0 ? 1 : days;  // a day of 0 or less counts as the first
    const float d = static_cast<float>(days_);
    customSpawnNum = days_ < 2 ? days_ : 2;
    customWaitTime = std::max(startTime / d, 1.f);
    // The floor of 0.5 keeps the upper bound above the 0.2 that CustomWaves uses as its lower one,
    // however high the day.
    customMaxOffsetTime = std::max(2.f / d, 0.5f);
    customRange = {std::clamp(days_ - 1, 0, 2), std::min(days_ + 7, static_cast<int>(allEnemiesData.size()))};
    StartRoutine("waves", CustomWaves());
}

void SpawnEnemyManager::StopSpawn() {
    // Set before the rest, so OnOneWaveCompleted and SkipPause refuse to act from here on and
    // BattleOver answers true.
    stopped_ = true;
    isStartSpwn = false;
    isEndSpawn = false;
    // A negative value means the countdown is off. A light fade cut short here leaves the light at
    // the level it had reached.
    endCheckIn_ = -1;
    nightElapsed_ = -1;
    StopAllRoutines();
    SceneObject* barObj = coolingProgressBar.Get();
    if (auto* bar = barObj ? barObj->GetComponent<ProgressBar>() : nullptr) bar->ResetProgress();
    ShowObject(nextWaveButton, false);
}

// Custom mode does not consult the GameProgressManager, so there only StopSpawn ends the battle
// for the spawner.
bool SpawnEnemyManager::BattleOver() const {
    if (stopped_) return true;
    const GameProgressManager* gpm = GameProgressManager::Instance();
    return !isCustomMode && gpm && gpm->isBattleOver();
}

// Each batch is a run of single draws spaced 0.5 to 1 s apart, followed by a pause, and the last
// listed batch gets its pause too. The batches may not all be sent: when the progress fills first,
// SpwanLastWaveOfEnemies stops this routine where it stands.
engine::Routine SpawnEnemyManager::AdventureWaves() {
    co_await engine::Wait(startTime);
    for (int i = 0; i < static_cast<int>(spawnEnemiesWithBatch.size()); ++i) {
        // The extra wait comes once, just before the batch numbered turnWave, which is also the
        // first that may draw other kinds than entry 0.
        if (i == turnWave) co_await engine::Wait(additionalTime);
        for (int k = 0; k < spawnEnemiesWithBatch[static_cast<size_t>(i)]; ++k) {
            const float delay = engine::Random::Range(0.5f, 1.f);
            RandomSpawnEnemy(1, i);
            co_await engine::Wait(delay);
        }
        ++wavesSent_;
        SceneObject* barObj = coolingProgressBar.Get();
        // With a pause bar the clock stands still until the bar or the button ends the pause.
        // Without one the routine waits spwanInterval while mainTimer goes on, so the same
        // timetable reaches its final wave after fewer batches.
        if (isUseCoolingProgressBar && barObj && barObj->GetComponent<ProgressBar>()) {
            WavePause();
            co_await engine::Until([this] { return isOneWaveCompleted; });
        } else {
            co_await engine::Wait(spwanInterval);
        }
    }
}

// Like AdventureWaves but without the pause bar, so mainTimer runs on between batches. Each draw
// sends up to customSpawnNum enemies, so a batch entry of 5 on day 2 or later can bring 10.
engine::Routine SpawnEnemyManager::CustomWaves() {
    co_await engine::Wait(customWaitTime);
    for (int i = 0; i < static_cast<int>(spawnEnemiesWithBatch.size()); ++i) {
        if (i == turnWave) co_await engine::Wait(additionalTime);
        for (int k = 0; k < spawnEnemiesWithBatch[static_cast<size_t>(i)]; ++k) {
            const float delay = engine::Random::Range(0.2f, customMaxOffsetTime);
            SpecifyRandomSpawnEnemy(customSpawnNum, i, customRange);
            co_await engine::Wait(delay);
        }
        ++wavesSent_;
        co_await engine::Wait(spwanInterval);
    }
}

void SpawnEnemyManager::WavePause() {
    // The clock is halted and the button shown before the bar starts, because a pause of no length
    // calls OnOneWaveCompleted inside StartProgress, and that must have the last word on both.
    isStartSpwn = false;
    ShowObject(nextWaveButton, true);
    // Cleared first: a pause of no length completes inside StartProgress.
    isOneWaveCompleted = false;
    SceneObject* barObj = coolingProgressBar.Get();
    if (auto* bar = barObj ? barObj->GetComponent<ProgressBar>() : nullptr) bar->StartProgress(spwanInterval);
}

// Reached from the bar when it runs out and from SkipPause. Restarting the clock and setting
// isOneWaveCompleted is what releases AdventureWaves. After the final wave it must do nothing, or
// isStartSpwn would set the clock going again.
void SpawnEnemyManager::OnOneWaveCompleted() {
    if (stopped_ || lastWaveSent_) return;
    isStartSpwn = true;
    isOneWaveCompleted = true;
    SceneObject* barObj = coolingProgressBar.Get();
    // After a skip the bar is still running; resetting it keeps it from reporting the same pause a
    // second time.
    if (auto* bar = barObj ? barObj->GetComponent<ProgressBar>() : nullptr) bar->ResetProgress();
    ShowObject(nextWaveButton, false);
}

void SpawnEnemyManager::SkipPause() {
    if (isOneWaveCompleted || stopped_ || lastWaveSent_) return;
    battlelink::ButtonClickSound();
    OnOneWaveCompleted();
}

void SpawnEnemyManager::Update() {
    if (BattleOver()) {
        // Happens once per run: StopSpawn sets stopped_, and later frames return on that flag.
        if (!stopped_) StopSpawn();
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (isStartSpwn) {
        // Capped at the total, so a full clock divides to exactly 1 and the final wave is reached.
        mainTimer = std::min(mainTimer + dt, std::max(totalProgress, 0.f));
        // No level time at all: the final wave comes at once.
        const float fill = totalProgress > 0 ? mainTimer / totalProgress : 1.f;
        SetFill(fill);
        // times lets the fade start only once per run. With totalProgress 360 it begins when
        // mainTimer reaches 180, from whatever intensity the light has at that moment.
        if (times == 0 && fill >= 0.5f && isUseZYJT == 1) {
            times = 1;
            nightFrom_ = engine::Light2D::GlobalIntensity();
            nightElapsed_ = 0;
        }
        if (fill >= 1.f) {
            // Stops the clock first, so the next frame does not ask for the final wave again.
            isStartSpwn = false;
            SpwanLastWaveOfEnemies();
        }
    }
    // Kept outside the isStartSpwn block so the fade carries on through a wave pause and after the
    // final wave. It is linear: from 1 to 0.2, after 1.5 of the 3 seconds, the light stands at
    // 0.6.
    if (nightElapsed_ >= 0) {
        nightElapsed_ += dt;
        const float t = std::min(nightElapsed_ / kNightFallTime, 1.f);
        engine::Light2D::SetGlobalIntensity(nightFrom_ + (nightIntensity - nightFrom_) * t);
        if (t >= 1) nightElapsed_ = -1;
    }
    if (lastWaveTextLeft_ >= 0 && (lastWaveTextLeft_ -= dt) <= 0) {
        lastWaveTextLeft_ = -1;
        ShowObject(lastWave_Text, false);
    }
    // Until this delay has passed, FixedUpdate does not look at the enemy count at all.
    if (endCheckIn_ >= 0 && (endCheckIn_ -= dt) <= 0) {
        endCheckIn_ = -1;
        isEndSpawn = true;
    }
}

void SpawnEnemyManager::SpwanLastWaveOfEnemies() {
    if (lastWaveSent_ || BattleOver()) return;
    // Set before the bar and button are put away, so nothing that follows can resume the wave
    // cycle. It is not cleared again, which limits a spawner to one final wave.
    lastWaveSent_ = true;
    // Drops whatever batches the coroutine had not yet sent.
    StopAllRoutines();
    SceneObject* barObj = coolingProgressBar.Get();
    if (auto* bar = barObj ? barObj->GetComponent<ProgressBar>() : nullptr) bar->ResetProgress();
    ShowObject(nextWaveButton, false);
    ShowObject(lastWave_Text, true);
    lastWaveTextLeft_ = kLastWaveTextTime;
    if (isCustomMode)
        SpecifyRandomSpawnEnemy(customSpawnNum, kFinalBatch, customRange);
    else
        RandomSpawnEnemy(num_LastWaveOfEnemies, kFinalBatch);
    ++wavesSent_;
    endCheckIn_ = kEndCheckDelay;
}

void SpawnEnemyManager::FixedUpdate() {
    // isEndSpawn stays up until the field is empty, so the count is taken again on each physics
    // step. A battle that is already over gets no victory.
    if (!isEndSpawn || BattleOver()) return;
    // Live enemies are counted, not colliders: a tunneller underground has none.
    if (Enemy::LiveCount() > 0) return;
    isEndSpawn = false;
    StopAllRoutines();
    if (victory_) return;
    // Raised before the callback, so victory is announced once even if the callback leads back
    // here.
    victory_ = true;
    if (isCustomMode) {
        if (customVictory) customVictory();
    } else if (GameProgressManager* gpm = GameProgressManager::Instance()) {
        gpm->GameVictory();
    }
}

// ---------------------------------------------------------------- the spawn family

void SpawnEnemyManager::SpawnOne(const SceneObject* tmpl, int row) {
    // The row may come from the PowerManager's list, whose length need not match cellPositions,
    // hence the range check.
    if (!tmpl || row < 0 || static_cast<size_t>(row) >= cellPositions.size()) return;
    const SceneObject* point = cellPositions[static_cast<size_t>(row)].Get();
    ObjectPool* pool = ObjectPool::Instance();
    if (!point || !pool) return;
    SceneObject* obj = pool->GetObject(tmpl);
    if (!obj) return;
    const engine::Vec3 p = point->transform().position();
    obj->transform().SetPosition({p.x, p.y, 0});
    // The body is placed along with the transform, so physics does not go on from where the pooled
    // object was last used.
    if (auto* rb = obj->GetComponent<engine::Rigidbody2D>()) rb->SetPosition({p.x, p.y});
    if (auto* e = obj->GetComponent<Enemy>()) {
        e->SetSortingOrder(row);
        // Pooled objects are reused, so the enemy is reset on each spawn before it takes part
        // again.
        e->ResetEnemy();
        e->SetIsSwpanFallingObjects(true);
    }
    ++enemiesSent_;
}

// Draws a row and a kind for each of spawnNum tries. Batches before turnWave send entry 0. A try
// that lands on an unpowered row is spent without a new draw, so spawnNum is an upper limit and
// not a promise.
void SpawnEnemyManager::RandomSpawnEnemy(int spawnNum, int batchNum) {
    if (enemyTemplates.empty() || BattleOver()) return;
    PowerManager* pm = PowerManager::Instance();
    if (pm) pm->GetDJs(rows_);
    // With a PowerManager the row count is the length of the list it just filled; without one
    // every spawn point counts as a row and none is skipped.
    const int rowCount = pm ? static_cast<int>(rows_.size()) : static_cast<int>(cellPositions.size());
    if (rowCount <= 0) return;
    const int kinds = static_cast<int>(enemyTemplates.size());
    for (int i = 0; i < spawnNum; ++i) {
        const int row = engine::Random::Range(0, rowCount);
        const int kind = batchNum < turnWave ? 0 : engine::Random::Range(0, kinds);
        batchNum = kind;
        if (pm && !rows_[static_cast<size_t>(row)]) continue;  // a dark row gets nobody
        SpawnOne(enemyTemplates[static_cast<size_t>(kind)].Get(), row);
    }
}

void SpawnEnemyManager::SpecifyRandomSpawnEnemy(int spawnNum, int batchNum,
                                                DataManagement::Vector2Int range) {
    // The empty-list check also protects the clamps below: with size 0 the upper bound would be
    // -1, under the lower one.
    if (spawnNum <= 0 || allEnemiesData.empty() || cellPositions.empty() || BattleOver()) return;
    const int size = static_cast<int>(allEnemiesData.size());
    // The day's range can lie beyond a short list. With two kinds and a range of {2, 2}, lo
    // becomes 1 and hi becomes 2, so the last kind is drawn. Rows are picked without asking the
    // PowerManager.
    const int lo = std::clamp(range.x, 0, size - 1);
    const int hi = std::clamp(range.y, lo + 1, size);  // at least one kind to draw from
    for (int i = 0; i < spawnNum; ++i) {
        const int row = engine::Random::Range(0, static_cast<int>(cellPositions.size()));
        const int kind = batchNum < turnWave ? lo : engine::Random::Range(lo, hi);
        batchNum = kind;
        SpawnOne(allEnemiesData[static_cast<size_t>(kind)].Get(), row);
    }
}

// Draws from the whole custom list where SpecifyRandomSpawnEnemy keeps to a range; batches before
// turnWave send entry 0.
void SpawnEnemyManager::CustomRandomSpawnEnemy(int spawnNum, int batchNum) {
    if (allEnemiesData.empty() || cellPositions.empty() || BattleOver()) return;
    const int size = static_cast<int>(allEnemiesData.size());
    for (int i = 0; i < spawnNum; ++i) {
        const int row = engine::Random::Range(0, static_cast<int>(cellPositions.size()));
        const int kind = batchNum < turnWave ? 0 : engine::Random::Range(0, size);
        batchNum = kind;
        SpawnOne(allEnemiesData[static_cast<size_t>(kind)].Get(), row);
    }
}

// Registers the scene references and the calls made by name. The timetable is absent because the
// Initialize methods fill it. The strings are separate from the C++ names, so renaming a member
// does not rename its entry.
LW_REGISTER(SpawnEnemyManager) {
    t.Field("cellPositions", &SpawnEnemyManager::cellPositions);
    t.Field("lastWave_Text", &SpawnEnemyManager::lastWave_Text);
    t.Field("checkPoint", &SpawnEnemyManager::checkPoint);
    t.Field("progressBar", &SpawnEnemyManager::progressBar);
    t.Field("progressMiddleBar", &SpawnEnemyManager::progressMiddleBar);
    t.Field("isUseCoolingProgressBar", &SpawnEnemyManager::isUseCoolingProgressBar);
    t.Field("nextWaveButton", &SpawnEnemyManager::nextWaveButton);
    t.Field("coolingProgressBar", &SpawnEnemyManager::coolingProgressBar);
    t.Method("InitializeLevelData", &SpawnEnemyManager::InitializeLevelData);
    t.Method("StartSpawnEnemy", &SpawnEnemyManager::StartSpawnEnemy);
    t.Method("StopSpawn", &SpawnEnemyManager::StopSpawn);
    t.Method("SkipPause", &SpawnEnemyManager::SkipPause);
}
