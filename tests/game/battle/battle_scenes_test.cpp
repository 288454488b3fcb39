/*
 * Opens the four adventure scenes through battlelaunch and checks their boards, managers, reports
 * and looks. RunScene is the path that renders: it runs 600 frames, collects the report and
 * averages two bands of the last frame, which the backdrop test then compares between scenes. The
 * wiring and pickup tests switch drawing off and ask the live objects instead. Tests that need an
 * Engine first point the persistent data path at a fresh folder, so no saved progress leaks from
 * one to the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"
#include "engine/resources/json.h"
#include "game/battle/battle_button.h"
#include "game/battle/battle_launch.h"
#include "game/battle/battle_links.h"
#include "game/battle/battle_scene_catalog.h"
#include "game/battle/board_layout.h"
#include "game/battle/cell_manager.h"
#include "game/battle/enemies_manager.h"
#include "game/battle/enemy_preview_manager.h"
#include "game/battle/game_progress_manager.h"
#include "game/battle/map_manager.h"
#include "game/battle/spawn_enemy_manager.h"
#include "game/economy/money_manager.h"
#include "game/economy/power_manager.h"
#include "game/economy/random_spawn_money.h"
#include "game/frontend/scene_load_manager.h"
#include "game/sound/sound_bgm.h"
#include "tests/support/temp_dir.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60;

// Runs `frames` frames drawing only the last one (drawing is what takes the time).
void RunDrawingLast(Engine& e, int frames) {
    RenderSystem* rs = RenderSystem::Current();
    if (rs) rs->SetDrawingEnabled(false);
    // One frame fewer than asked for, since the drawn frame after the loop completes the count:
    // 599 + 1 = 600. Without a render system the same number of frames still runs.
    for (int i = 0; i < frames - 1; ++i)
        e.Frame(kDt);
    if (rs) rs->SetDrawingEnabled(true);
    e.Frame(kDt);
}

// The mean colour of a band of the frame, to tell the scenes apart.
Color MeanColour(const PixelBuffer& px, int y0, int y1) {
    double r = 0, g = 0, b = 0;
    long n = 0;
    // Samples every fourth pixel both ways, with y1 excluded: a band of 90 rows, 1280 wide, gives
    // 23 * 320 = 7360 samples, plenty for a mean.
    for (int y = y0; y < y1; y += 4)
        for (int x = 0; x < px.width(); x += 4) {
            const Color c = px.At(x, y).ToColor();
            r += c.r, g += c.g, b += c.b, ++n;
        }
    // A band without samples returns the default colour instead of dividing by zero.
    return n ? Color(r / n, g / n, b / n, 1) : Color();
}

struct SceneRun {
    Value report;
    // These keep their default when no frame can be read. All scenes would then look alike, so the
    // backdrop comparison needs a working render system.
    Color sky, field;
};

// The engine lives only as long as this call, so the result carries values, a report and two
// colours, and no pointers into the scene.
SceneRun RunScene(int scene) {
    testsupport::TempDir data;
    Application::SetPersistentDataPath(data.path());
    Engine e;
    SceneRun run;
    EXPECT_TRUE(battlelaunch::OpenBattle(scene, 1, /*autostart=*/true));
    RunDrawingLast(e, 600);
    // The argument is the wall time, measured by the caller and passed into the report; the game
    // time comes from the frames run.
    run.report = battlelaunch::CollectReport(1.0);

    // The board is whole: 6 x 9 cells on their exact grid, the generators, the panel.
    std::vector<CellManager*> cells;
    CellManager::LiveCells(cells);
    EXPECT_EQ(cells.size(), 54u);
    for (CellManager* c : cells) {
        const Vec3 p = c->transform().position();
        // Compared exactly, without a tolerance, because the highlight matches cells by position:
        // board_test.cpp treats a cell off by a thousandth in x and y as outside every row and
        // column.
        EXPECT_EQ(p.x, boardlayout::ColumnX(c->Cell_X()));
        EXPECT_EQ(p.y, boardlayout::RowY(c->row));
    }
    EXPECT_NE(MapManager::Instance(), nullptr);
    Scene* s = e.scenes().activeScene();
    EXPECT_TRUE(s->Find("Canvas/EndGame_YC/HandleView")->activeInHierarchy());
    EXPECT_TRUE(s->Find("Board/Generators")->activeInHierarchy());

    PixelBuffer px;
    if (RenderSystem* rs = RenderSystem::Current(); rs && rs->ReadFrame(px) && px.height() > 0) {
        // Row 0 is the top of the frame. At 720 rows the sky band is rows 0 to 89 and the field
        // band rows 240 to 479.
        run.sky = MeanColour(px, 0, px.height() / 8);
        run.field = MeanColour(px, px.height() / 3, px.height() * 2 / 3);
        // If the variable names a folder, the frame is also saved there, as battle_1.png for scene
        // 1; if it is unset, no picture is written.
        if (const char* dir = std::getenv("LW_BATTLE_SHOTS"))
            rs->SaveScreenshot(std::string(dir) + "/battle_" + std::to_string(scene) + ".png");
    }
    return run;
}

TEST(BattleScenes, EachAdventureSceneReachesTheFightWithItsOwnBackdrop) {
    std::vector<SceneRun> runs;
    for (int scene = 1; scene <= 4; ++scene) {
        SCOPED_TRACE(scene);
        runs.push_back(RunScene(scene));
        const Value& r = runs.back().report;
        EXPECT_EQ(r["state"].AsString(), "fighting");
        EXPECT_EQ(r["scene"].AsInt(), scene);
        EXPECT_EQ(r["level"].AsInt(), 1);
        EXPECT_EQ(r["frames"].AsInt(), 600);
        // 600 frames of 1/60 s make 10 s; the tolerance absorbs the rounding of adding up a step
        // that binary floats cannot hold exactly.
        EXPECT_NEAR(r["game_seconds"].AsDouble(), 10.0, 1e-3);
        EXPECT_EQ(r["power"].size(), 6u);
        EXPECT_EQ(r["stars"].AsInt(), 0);
        EXPECT_GE(r["money"].AsInt(), 100);
    }
    // Adds up the gaps of the three channels: 0.02 in each gives 0.06 and counts as different,
    // while 0.01 in one channel alone does not.
    auto differ = [](Color a, Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.03f;
    };
    // Compares each of the six pairs once. A difference in either band is enough, so two scenes
    // may have the same sky if their fields differ.
    for (size_t i = 0; i < runs.size(); ++i)
        for (size_t j = i + 1; j < runs.size(); ++j)
            EXPECT_TRUE(differ(runs[i].sky, runs[j].sky) || differ(runs[i].field, runs[j].field))
                << "scenes " << i + 1 << " and " << j + 1 << " look alike";
}

TEST(BattleScenes, ReportHoldsEveryKeyInOrder) {
    testsupport::TempDir data;
    Application::SetPersistentDataPath(data.path());
    Engine e;
    // Without autostart the battle waits, which is why the state is still "preparing" after ten
    // frames.
    ASSERT_TRUE(battlelaunch::OpenBattle(2, 1, false));
    e.Step(10);
    const Value r = battlelaunch::CollectReport(0.5);
    // Compared position by position, so a key added to the report needs its place in this list
    // too. The sizes are asserted first because the loop indexes the members.
    const char* keys[] = {"scene",        "level",      "state", "frames", "game_seconds",
                          "wall_seconds", "time_scale", "money", "power",  "enemies_alive",
                          "defenders",    "waves_sent", "stars"};
    ASSERT_EQ(r.members().size(), std::size(keys));
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(r.members()[i].first, keys[i]);
    EXPECT_EQ(r["state"].AsString(), "preparing");
    EXPECT_EQ(r["wall_seconds"].AsDouble(), 0.5);
    const std::string path = data.path() + "/R.json";
    // No frame runs between CollectReport and this call and the wall time is the same, so the file
    // must parse back to exactly the value collected above.
    ASSERT_TRUE(battlelaunch::WriteReport(path, 0.5));
    std::string text, error;
    ASSERT_TRUE(ReadTextFile(path, text));
    Value back;
    ASSERT_TRUE(ParseJson(text, back, error)) << error;
    EXPECT_EQ(back, r);
    // A file where its folder should be: refused, and the file is left as it was.
    EXPECT_FALSE(battlelaunch::WriteReport(path + "/R.json", 0.5));
    ASSERT_TRUE(ReadTextFile(path, text));
    EXPECT_TRUE(ParseJson(text, back, error)) << error;
}

TEST(BattleScenes, LevelArgumentsAreChecked) {
    // Scenes run from 1 to 4 and levels start at 1. A refused text must leave both outputs at
    // their starting 0, even "1-1x", which begins like a valid one.
    struct Case {
        const char* text;
        bool ok;
        int scene, level;
    } cases[] = {{"1-1", true, 1, 1},   {"4-10", true, 4, 10}, {"0-1", false, 0, 0}, {"5-1", false, 0, 0},
                 {"1-0", false, 0, 0},  {"1", false, 0, 0},    {"1-", false, 0, 0},  {"-1", false, 0, 0},
                 {"1-1x", false, 0, 0}, {"a-b", false, 0, 0},  {"", false, 0, 0}};
    for (const Case& c : cases) {
        int s = 0, l = 0;
        EXPECT_EQ(battlelaunch::ParseLevel(c.text, s, l), c.ok) << c.text;
        EXPECT_EQ(s, c.scene) << c.text;
        EXPECT_EQ(l, c.level) << c.text;
    }
}

TEST(BattleScenes, AMissingLevelIsRefused) {
    testsupport::TempDir data;
    Application::SetPersistentDataPath(data.path());
    Engine e;
    // Covers both ways to miss: a scene that exists without such a level, then a scene number
    // outside the four.
    EXPECT_FALSE(battlelaunch::OpenBattle(1, 42, false));
    EXPECT_FALSE(battlelaunch::OpenBattle(7, 1, false));
}

}  // namespace

namespace {
// Searches depth first and tests a node before its children, so with duplicate names the first in
// tree order wins. Returns null when nothing below matches.
SceneObject* FindBelow(SceneObject& o, std::string_view name) {
    if (o.name() == name) return &o;
    for (Transform* c : o.transform().children())
        if (SceneObject* f = FindBelow(c->gameObject(), name)) return f;
    return nullptr;
}
SceneObject* FindInScene(Scene& s, std::string_view name) {
    for (Transform* r : s.roots())
        if (SceneObject* f = FindBelow(r->gameObject(), name)) return f;
    return nullptr;
}
}  // namespace

// Every battle scene carries the real parts, and a battle opened from the command line has the
// persistent managers the home menu would have made.
TEST(BattleScenes, EachSceneIsWiredWithTheRealParts) {
    for (int scene = 1; scene <= 4; ++scene) {
        SCOPED_TRACE(scene);
        testsupport::TempDir data;
        Application::SetPersistentDataPath(data.path());
        Engine e;
        if (RenderSystem* rs = RenderSystem::Current()) rs->SetDrawingEnabled(false);
        ASSERT_TRUE(battlelaunch::OpenBattle(scene, 1, /*autostart=*/false));
        e.Step(2);
        Scene& s = *e.scenes().activeScene();
        SceneObject* spawner = FindInScene(s, "SpawnEnemyController");
        ASSERT_NE(spawner, nullptr);
        EXPECT_NE(spawner->GetComponent<SpawnEnemyManager>(), nullptr);
        SceneObject* preview = FindInScene(s, "EnemyPreviewController");
        ASSERT_NE(preview, nullptr);
        EXPECT_NE(preview->GetComponent<EnemyPreviewManager>(), nullptr);
        // The singletons are asserted before they are dereferenced, so a missing manager ends the
        // test with a failure rather than a crash.
        ASSERT_NE(PowerManager::Instance(), nullptr);
        EXPECT_EQ(PowerManager::Instance()->generatorCount(), 6);
        EXPECT_NE(MoneyManager::Instance(), nullptr);
        ASSERT_NE(EnemiesManager::Instance(), nullptr);
        // The scene's drop table: a dying walker may leave a coin.
        ASSERT_EQ(EnemiesManager::Instance()->fallingObjectsData.size(), 1u);
        EXPECT_EQ(EnemiesManager::Instance()->fallingObjectsData[0].template_.name, "Money");
        EXPECT_EQ(RandomSpawnMoney::LiveCount(), 4);
        ASSERT_NE(SoundManagement::Sound_BGM::Instance(), nullptr);
        EXPECT_EQ(SoundManagement::Sound_BGM::Instance()->BGM_Objects.size(), 2u);
        EXPECT_NE(SceneLoadManager::Instance(), nullptr);
        SceneObject* victory = FindInScene(s, "VictoryButton");
        ASSERT_NE(victory, nullptr);
        ASSERT_NE(victory->GetComponent<BattleButton>(), nullptr);
        // The expected name is built from the loop's number, for example "GameScene_3" in scene 3,
        // so a button copied from another scene would be caught.
        EXPECT_EQ(victory->GetComponent<BattleButton>()->sceneName, "GameScene_" + std::to_string(scene));
    }
}

// The producers drop pickups during the fight; the sweep-all link collects them into the counter.
TEST(BattleScenes, FallingPickupsCollectedRaiseTheCounter) {
    testsupport::TempDir data;
    Application::SetPersistentDataPath(data.path());
    Engine e;
    if (RenderSystem* rs = RenderSystem::Current()) rs->SetDrawingEnabled(false);
    ASSERT_TRUE(battlelaunch::OpenBattle(1, 1, /*autostart=*/true));
    e.Step(2);
    // The baseline is read after the scene is up, so the starting money does not count as
    // collected.
    const int before = battlelink::Money();
    // Runs up to 1200 frames, 20 s of game time, and ends as soon as the counter moves. The sweep
    // runs on every 60th frame, about once a second, to give pickups time to fall in between.
    for (int i = 0; i < 60 * 20 && battlelink::Money() == before; ++i) {
        e.Frame(kDt);
        if (i % 60 == 0) battlelink::CollectAllMoney();
    }
    EXPECT_GT(battlelink::Money(), before);
    ASSERT_NE(MoneyManager::Instance(), nullptr);
    // The link and the manager must report the same balance.
    EXPECT_EQ(MoneyManager::Instance()->AmountOfMoney(), battlelink::Money());
}
