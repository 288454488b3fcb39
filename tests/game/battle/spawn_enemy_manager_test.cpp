/*
 * Runs the enemy spawner through whole battles and compares its counters, the light level and the
 * battle state with the timetable in the level data. The fixture builds the level and enemy
 * records; each test then adds generators and a spawner as needed, adjusts the level, and calls
 * Start. Start must come last, since it passes the level to the spawner and sets the zero point of
 * the test clock. Until then runs frames up to a given second on that clock. Other tests cover
 * custom mode, the preview figures and a level from the real data.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/light2d.h"
#include "engine/resources/resources.h"
#include "engine/resources/templates.h"
#include "game/battle/battle_layers.h"
#include "game/battle/enemy_preview_manager.h"
#include "game/battle/game_progress_manager.h"
#include "game/battle/object_pool.h"
#include "game/battle/spawn_enemy_manager.h"
#include "game/battle/spawn_progress_bar.h"
#include "game/data/enemy_data_config.h"
#include "game/data/initialize_level_data.h"
#include "game/economy/electric_generator.h"
#include "game/economy/power_manager.h"
#include "game/enemies/enemy.h"

using engine::SceneObject;
using LevelDataManagement::LevelData;
using LevelDataManagement::LevelDataConfig;

namespace {

// A two-row field: spawn points at x 0, generators at x -3 that never run out, a battle flow
// that is never started (only its endings are used) and a spawner.
struct SpawnField : ::testing::Test {
    static constexpr float kFrame = 1.f / 60;
    engine::Engine e;
    GameProgressManager* gpm = nullptr;
    PowerManager* pm = nullptr;
    SpawnEnemyManager* sp = nullptr;
    std::vector<DataManagement::EnemyData> records;
    // Points into records, so records must not grow or be reallocated once these pointers are
    // taken. SetUp resizes it to its full length first.
    std::vector<DataManagement::EnemyData*> enemies;
    std::vector<SceneObject*> gens;
    LevelDataConfig cfg;
    LevelData level;
    double t0 = 0;

    void SetUp() override {
        // A fixed seed makes the random choices of row, kind and spacing repeat from run to run.
        engine::Random::Seed(99);
        battlelayers::Ensure();
        engine::CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        SceneObject* flow = engine::CreateObject("Flow");
        flow->SetActive(false);
        gpm = flow->AddComponent<GameProgressManager>();
        const char* kinds[] = {"Enemy_MD",  "Enemy_LZMD", "Enemy_TTMD", "Enemy_YD",  "Enemy_QT", "Enemy_YS",
                               "Enemy_SMR", "Enemy_GDS",  "Enemy_YR",   "Enemy_XAF", "Enemy_QF"};
        records.resize(std::size(kinds));
        for (size_t i = 0; i < records.size(); ++i) {
            // Ids count from 1 while the vector counts from 0: id 1 is Enemy_MD and id 2 is
            // Enemy_LZMD. The index lists in the levels hold ids.
            records[i].id = static_cast<int>(i) + 1;
            records[i].template_.name = kinds[i];
            records[i].priview.name = std::string(kinds[i]) + "_Preview";
            enemies.push_back(&records[i]);
        }
        cfg.startTime = 2;
        // Waves 0, 1 and 2 send 1, 2 and 3 enemies, so the running totals are 1, 3 and 6.
        cfg.spawnEnemiesInWaves = {1, 2, 3};
        cfg.turnWave = 1;
        cfg.num_LastWaveOfEnemies = 4;
        level.ordinaryEnemiesIndex = {1};
        level.specialEnemiesIndex = {2};
        level.additionalTime = 1;
        level.spwanInterval = 3;
        // Half of this time, 10 s, is when night begins, and the full 20 s is when the final wave
        // is due.
        level.totalProgress = 20;
        level.isUseZYJT = 1;
        level.lightIntensity = {1, 0.2f};
        engine::Light2D::SetGlobalIntensity(1);
    }

    void MakePower(int rows) {
        SceneObject* o = engine::CreateObject("PowerManager");
        // The object stays inactive while its generators and limits are filled in and is switched
        // on last, so code that runs on activation finds the complete setup.
        o->SetActive(false);
        pm = o->AddComponent<PowerManager>();
        pm->maxPower = 100000;
        for (int r = 0; r < rows; ++r) {
            SceneObject* g = engine::CreateObject("Gen" + std::to_string(r));
            g->SetTag("ElecticGenerator");
            g->SetLayer(battlelayers::kElecticGenerator);
            // Row 0 is at y 6 and row 1 at y 3. MakeSpawner uses the same formula, so a spawn
            // point and a generator with the same index share a row.
            g->transform().SetPosition({-3, 6 - 3.f * r, 0});
            auto* box = g->AddComponent<engine::BoxCollider2D>();
            box->size = {2, 2.5f};
            box->isTrigger = true;
            g->AddComponent<ElecticGenerator>()->index = r;
            pm->DJs.emplace_back(g);
            gens.push_back(g);
        }
        o->SetActive(true);
    }

    void MakeSpawner(int rows, bool pauseBar) {
        SceneObject* o = engine::CreateObject("SpawnEnemyController");
        // Inactive during wiring for the same reason as the power manager: the rows, texts, button
        // and optional bar are all set before activation.
        o->SetActive(false);
        sp = o->AddComponent<SpawnEnemyManager>();
        for (int r = 0; r < rows; ++r) {
            SceneObject* p = engine::CreateObject("SpawnPoint" + std::to_string(r));
            p->transform().SetPosition({0, 6 - 3.f * r, 0});
            sp->cellPositions.emplace_back(p);
        }
        sp->lastWave_Text.Reset(engine::CreateObject("LastWave"));
        sp->progressMiddleBar.Reset(engine::CreateObject("Middle"));
        sp->isUseCoolingProgressBar = pauseBar;
        sp->nextWaveButton.Reset(engine::CreateObject("NextWave"));
        if (pauseBar) {
            SceneObject* bar = engine::CreateObject("PauseBar");
            bar->AddComponent<ProgressBar>();
            sp->coolingProgressBar.Reset(bar);
        }
        o->SetActive(true);
    }

    double Now() const { return engine::Time::time() - t0; }
    void Start() {
        sp->InitializeLevel(level, cfg, enemies);
        sp->StartSpawnEnemy();
        t0 = engine::Time::time();
    }
    // The argument is a time since Start, not a duration, so a time already reached runs no
    // frames. The loop ends only if game time advances; the paused part of the pause bar test
    // therefore counts frames instead. The small margin keeps rounding from adding an extra frame.
    void Until(double t) {
        while (Now() < t - 1e-6)
            e.Frame(kFrame);
    }
};

}  // namespace

TEST_F(SpawnField, TheTimetableSendsItsWavesAtTheTabledTimesAndEndsInVictoryOnAnEmptyField) {
    MakePower(2);
    MakeSpawner(2, false);
    Start();
    EXPECT_TRUE(sp->progressMiddleBar->activeSelf()) << "night falls halfway in this level";
    Until(1.95);
    EXPECT_EQ(sp->enemiesSent(), 0) << "the start time first";
    Until(2.05);
    EXPECT_EQ(sp->enemiesSent(), 1) << "wave 0: one enemy";
    // The next wave cannot come before 2 + 3 + 1 = 6 s: the start time, the pause and the extra
    // wait.
    Until(5.9);
    EXPECT_EQ(sp->wavesSent(), 1);
    EXPECT_EQ(sp->enemiesSent(), 1) << "then the pause after the wave";
    // Wave 1 adds two enemies to the first. Wave 2 cannot follow before 10 s, as another 3 s pause
    // and 1 s wait come after wave 1, so the total is still 3 here.
    Until(9.5);
    EXPECT_EQ(sp->enemiesSent(), 3) << "wave 1 after the extra wait";
    Until(9.9);
    EXPECT_FLOAT_EQ(engine::Light2D::GlobalIntensity(), 1);
    Until(10.1);
    EXPECT_EQ(sp->times, 1);
    Until(14);
    EXPECT_NEAR(engine::Light2D::GlobalIntensity(), 0.2f, 1e-4f) << "night has fallen";
    Until(19.95);
    EXPECT_FALSE(sp->isLastWaveSent());
    Until(20.05);
    EXPECT_TRUE(sp->isLastWaveSent());
    EXPECT_TRUE(sp->lastWave_Text->activeSelf());
    Until(24.1);
    EXPECT_FALSE(sp->lastWave_Text->activeSelf());
    Until(24.95);
    EXPECT_FALSE(gpm->isBattleOver()) << "the end check starts 5 s after the final wave";
    // The final wave came at 20 s and the end check waits 5 s more, so victory is expected just
    // after 25 s, provided the field is empty.
    Until(25.2);
    EXPECT_EQ(gpm->state(), BattleState::Victory);
    EXPECT_TRUE(sp->hasDeclaredVictory());
    EXPECT_EQ(Enemy::LiveCount(), 0);
    const int sent = sp->enemiesSent();
    Until(30);
    EXPECT_EQ(sp->enemiesSent(), sent) << "nothing more once the battle is won";
}

TEST_F(SpawnField, TheBattleIsNotWonWhileAnyEnemyIsLeft) {
    MakeSpawner(2, false);  // no generators: the walkers stay on the field
    level.totalProgress = 0;
    Start();
    Until(0.1);
    EXPECT_TRUE(sp->isLastWaveSent()) << "no level time: the final wave comes at once";
    // Far beyond the 5 s delay of the end check, so only the living enemies can be holding back
    // the victory.
    Until(30);
    EXPECT_FALSE(gpm->isBattleOver());
    EXPECT_GT(Enemy::LiveCount(), 0);
}

TEST_F(SpawnField, ThePauseBarRunsOnRealTimeAndTheButtonSkipsIt) {
    MakePower(2);
    MakeSpawner(2, true);
    Start();
    // The single enemy of wave 0 leaves at 2 s and the gap after an enemy is at most 1 s, so the
    // wave is finished by 3.1 s.
    Until(3.1);
    auto* bar = sp->coolingProgressBar->GetComponent<ProgressBar>();
    ASSERT_TRUE(bar->isRunning()) << "the wave is sent; the pause begins";
    EXPECT_FALSE(sp->isStartSpwn);
    EXPECT_TRUE(sp->nextWaveButton->activeSelf());
    const float timer = sp->mainTimer;
    // The pause bar also runs while the game is paused.
    engine::Time::SetTimeScale(0);
    // Sixty frames are 1 s, a third of the 3 s pause. That takes the bar past 20 if it runs to
    // 100.
    for (int i = 0; i < 60; ++i)
        e.Frame(kFrame);
    EXPECT_GT(bar->value(), 20.f);
    EXPECT_FLOAT_EQ(sp->mainTimer, timer) << "no level time passes in the pause";
    engine::Time::SetTimeScale(1);
    sp->SkipPause();
    EXPECT_TRUE(sp->isStartSpwn);
    EXPECT_FALSE(sp->nextWaveButton->activeSelf());
    EXPECT_FALSE(bar->gameObject().activeSelf());
    const int sent = sp->enemiesSent();
    const double skipped = Now();
    // Skipping removes the pause but not the additional time of 1 s, hence the wait of slightly
    // more than that.
    Until(skipped + 1.1);
    EXPECT_GT(sp->enemiesSent(), sent) << "the next wave (after its extra wait) comes at once";
}

TEST_F(SpawnField, AZeroLengthPauseIsOverAtOnce) {
    MakePower(1);
    MakeSpawner(1, true);
    level.spwanInterval = 0;
    level.additionalTime = 0;
    Start();
    // The sum is 2 + 6 × 1 = 8 s, with 0.2 s to spare. The final wave is not due until 20 s and
    // cannot add to the count.
    Until(8.2);  // 2 s start, then six enemies at most 1 s apart
    EXPECT_EQ(sp->wavesSent(), 3) << "no wave waits for a pause of no length";
}

TEST_F(SpawnField, EntriesWithoutARecordOrTemplateAreLeftOutAndLogged) {
    MakeSpawner(2, false);
    // This breaks id 2, whose record exists but whose template does not. Id 99 below fails the
    // other way, having no record at all. Only id 1 is left, giving a template count of 1.
    records[1].template_.name = "NoSuchTemplate";
    level.ordinaryEnemiesIndex = {1, 99};
    level.specialEnemiesIndex = {2};
    engine::Log::ClearRecent();
    sp->InitializeLevel(level, cfg, enemies);
    EXPECT_EQ(sp->templateCount(), 1);
    EXPECT_TRUE(engine::Log::Contains("ID不存在"));
}

TEST_F(SpawnField, ALevelWithNothingToSendStillEndsInVictory) {
    MakeSpawner(2, false);
    level.ordinaryEnemiesIndex = {99};
    level.specialEnemiesIndex = {};
    level.totalProgress = 5;
    Start();
    // The final wave is due at 5 s and the end check 5 s later, so 11 s leaves a second to spare
    // even though no enemy was ever made.
    Until(11);
    EXPECT_EQ(sp->enemiesSent(), 0);
    EXPECT_EQ(gpm->state(), BattleState::Victory);
}

TEST_F(SpawnField, ADarkRowGetsNoEnemiesAndTheSkippedOnesAreNotMadeUp) {
    MakePower(2);
    MakeSpawner(2, false);
    sp->InitializeLevel(level, cfg, enemies);
    // The amount equals maxPower. The assertion that follows makes sure row 1 really is dark,
    // since the counts below mean nothing otherwise.
    pm->UpdateElectricViews(1, 100000, false);
    ASSERT_FALSE(pm->GetDJ_Activeness(1));
    sp->RandomSpawnEnemy(40, 3);
    // With one of two rows dark, about 20 of the 40 are expected. The wide bounds allow for chance
    // but still rule out both all 40 being sent and the dark row's share being moved to the lit
    // one.
    EXPECT_GT(sp->enemiesSent(), 8);
    EXPECT_LT(sp->enemiesSent(), 32);
    // No frame has run since the spawning, so no enemy has had time to be removed and the two
    // counts must agree.
    EXPECT_EQ(Enemy::LiveCount(), sp->enemiesSent());
}

TEST_F(SpawnField, AFailureStopsTheSpawnerAndVictoryIsNeverDeclaredAfterIt) {
    MakeSpawner(2, false);
    level.totalProgress = 4;
    Start();
    Until(2.5);
    gpm->GameFailure();
    Until(3);
    const int sent = sp->enemiesSent();
    EXPECT_TRUE(sp->isStopped());
    // Without the failure, the final wave would be due at 4 s and the end check at 9 s. Waiting
    // until 15 s shows that neither still takes effect.
    Until(15);
    EXPECT_EQ(sp->enemiesSent(), sent);
    EXPECT_FALSE(sp->isLastWaveSent());
    EXPECT_EQ(gpm->state(), BattleState::Failure);
}

TEST_F(SpawnField, CustomModeDayOneSendsSingleEnemiesOfTheFirstEightKindsAndEndsThroughItsFlow) {
    MakePower(2);
    MakeSpawner(2, false);
    int victories = 0;
    // Counts calls rather than setting a flag, so that a victory declared twice would also be
    // caught.
    sp->customVictory = [&victories] { ++victories; };
    sp->InitializeCustomFrom(3, 1, 0, 2, 12, 5, 0, {3}, {2, 2}, enemies);
    // Eleven records less the one named in the disabled list leaves ten.
    EXPECT_EQ(sp->customKindCount(), 10) << "the disabled kind is left out";
    EXPECT_FALSE(sp->progressMiddleBar->activeSelf());
    sp->CustomStartSpawnEnemy(0);  // a day of 0 counts as day 1
    t0 = engine::Time::time();
    EXPECT_EQ(sp->customSpawnNum, 1);
    EXPECT_EQ(sp->customRange, (DataManagement::Vector2Int{0, 8}));
    EXPECT_FLOAT_EQ(sp->customWaitTime, 3);
    Until(2.9);
    EXPECT_EQ(sp->enemiesSent(), 0);
    Until(3.1);
    EXPECT_EQ(sp->enemiesSent(), 1);
    Until(12.1);
    EXPECT_TRUE(sp->isLastWaveSent());
    // The long wait gives the last enemies time to go and would also expose a repeated victory
    // call.
    Until(40);
    EXPECT_EQ(victories, 1);
    EXPECT_FALSE(gpm->isBattleOver()) << "custom mode does not end the adventure flow";
}

TEST_F(SpawnField, ThePreviewShowsOneFigurePerEntryAndClearsThemAway) {
    SceneObject* o = engine::CreateObject("Preview");
    auto* pv = o->AddComponent<EnemyPreviewManager>();
    pv->creatBounds_Y = {6, 3, 0};
    level.ordinaryEnemiesIndex = {1, 1};
    // Id 42 has no record and is dropped. The repeated id 1 counts twice, so the entries 1, 1 and
    // 3 give three figures.
    level.specialEnemiesIndex = {3, 42};
    pv->LoadPreviewTemplates(level, enemies);
    ASSERT_EQ(pv->templateCount(), 3);
    pv->CreatePreviews();
    ASSERT_EQ(pv->shownCount(), 3);
    for (auto& h : pv->shown()) {
        const engine::Vec3 p = h->transform().position();
        // The offset narrows the allowed range at both ends, so figures keep that distance from
        // the side limits.
        EXPECT_GE(p.x, pv->creatBounds_minX + pv->offset);
        EXPECT_LE(p.x, pv->creatBounds_maxX - pv->offset);
    }
    pv->DestroyPreviews();
    EXPECT_EQ(pv->shownCount(), 0);
    // Both figures of the repeated id share one template and return to the same queue in the pool
    // made by SetUp.
    EXPECT_EQ(ObjectPool::Instance()->ParkedCount("Enemy_MD_Preview"), 2);
}

TEST_F(SpawnField, TheThirdFrontYardDayRunsByItsTablesIntoNightAndVictory) {
    auto* realCfg = engine::Resources::Load<LevelDataConfig>("DataConfig/LevelDataConfig");
    auto* realEnemies =
        engine::Resources::Load<DataManagement::EnemyDataConfig>("DataConfig/EnemyDataConfig");
    ASSERT_NE(realCfg, nullptr);
    ASSERT_NE(realEnemies, nullptr);
    std::vector<DataManagement::EnemyData*> list;
    // The loop variable is a reference so that the pointers refer to the loaded config's own
    // records and not to a copy that dies with each pass.
    for (auto& d : realEnemies->enemyDataList)
        list.push_back(&d);
    // Index 2 is the third day. It is copied into a local value, so it does not depend on the
    // lifetime of the returned list.
    const LevelData day3 = LevelDataManagement::InitializeLevelData::InitializeLevel1()[2];
    ASSERT_EQ(day3.isUseZYJT, 1);
    MakePower(2);
    MakeSpawner(2, false);
    sp->InitializeLevel(day3, *realCfg, list);
    EXPECT_EQ(sp->templateCount(), 4) << "the kind without a template yet is left out";
    sp->StartSpawnEnemy();
    t0 = engine::Time::time();
    Until(realCfg->startTime - 0.05);
    EXPECT_EQ(sp->enemiesSent(), 0);
    Until(realCfg->startTime + 0.05);
    EXPECT_EQ(sp->enemiesSent(), 1);
    Until(day3.totalProgress / 2 - 0.1);
    EXPECT_EQ(sp->times, 0);
    // Night starts at half of the level time and takes kNightFallTime to settle; the extra 0.1 s
    // lets the fade reach its final value.
    Until(day3.totalProgress / 2 + SpawnEnemyManager::kNightFallTime + 0.1);
    EXPECT_NEAR(engine::Light2D::GlobalIntensity(), day3.lightIntensity.y, 1e-4f);
    Until(day3.totalProgress + 0.05);
    EXPECT_TRUE(sp->isLastWaveSent());
    // The 4 s beyond the end check delay leave time for the last enemies to be cleared, which
    // victory requires.
    Until(day3.totalProgress + SpawnEnemyManager::kEndCheckDelay + 4);
    EXPECT_EQ(gpm->state(), BattleState::Victory);
    // More than the final wave's number alone, which shows that ordinary waves were sent as well.
    EXPECT_GT(sp->enemiesSent(), realCfg->num_LastWaveOfEnemies);
}
