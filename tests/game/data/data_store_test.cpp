/*
 * Starts a DataStore in a temporary folder, drives it through its public calls and checks two
 * things side by side: the record in memory and the JSON save file on disk. A test that needs an
 * existing save writes it before Initialize, because that call reads, repairs or replaces the
 * file. Much of what is pinned down is when a change reaches the disk: start-up repairs stay in
 * memory until UpdatePlayerData, while better stars, card unlocks and volume are saved at once.
 * The data path, the recent log and the card and level records are shared state, so the order in
 * which a test sets the path, fills the sources and starts a store matters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/resources/json.h"
#include "engine/resources/resources.h"
#include "game/data/data_store.h"
#include "game/data/player_data_json.h"
#include "tests/game/data/data_test_support.h"

using DataManagement::DataSources;
using DataManagement::DataStore;
using DataManagement::PlayerData;
using DataManagement::PlayerDataJson;
using DataManagement::Vector3Int;
using datatest::FileExists;
using datatest::ReadFile;
using datatest::TempDir;
using datatest::WriteFile;
using LevelDataManagement::EndLessLevelData;

namespace {

// Members are destroyed in reverse order of declaration, so the store goes first and the folder
// object last. Keep dir_ at the top, so that the store never outlives it.
class DataStoreTest : public ::testing::Test {
protected:
    // The data path belongs to the whole application, not to one store, so it has to be set before
    // a store starts. Clearing the log keeps messages from earlier tests out of later Contains
    // checks.
    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir_.path());
        engine::Log::ClearRecent();
    }

    std::string SavePath() const { return dir_.File("KPDPlayerData.json"); }
    // Takes raw text, which lets a test store damaged or hand-written content. It must run before
    // the store starts, since a running store does not look at the file again in these tests.
    void WriteSave(const std::string& text) { WriteFile(SavePath(), text); }
    // Uses the same writer as the byte comparisons further down, so an untouched file can be
    // compared with PlayerDataJson::Write of the same record.
    void WriteSave(const PlayerData& d) { WriteFile(SavePath(), PlayerDataJson::Write(d)); }

    // Parses what is on disk and never asks the store, which is how the tests tell a saved change
    // from one held in memory. A failed parse is recorded as a test failure, but the record is
    // still returned.
    PlayerData SavedRecord() {
        PlayerData d;
        auto r = PlayerDataJson::Parse(ReadFile(SavePath()), d);
        EXPECT_EQ(r.status, PlayerDataJson::Status::Ok) << r.reason;
        return d;
    }

    // The sources are kept in the fixture so that tests can reach the very card and level records
    // the store works on. EXPECT is used because gtest's ASSERT macros return without a value and
    // so do not compile in a function that returns one.
    DataStore& Start() {
        sources_ = datatest::LoadShippedConfiguration();
        EXPECT_TRUE(store_.Initialize(sources_)) << store_.StartupError();
        return store_;
    }

    // Reads through sources_, so Start or an assignment to sources_ has to come first. The same
    // holds for Props.
    int Characters() const { return static_cast<int>(sources_.cards->charactersData.size()); }
    int Props() const { return static_cast<int>(sources_.cards->propsData.size()); }

    TempDir dir_;
    DataSources sources_;
    DataStore store_;
};

// Builds the unlock list expected after a start. With n = 6 it gives four times true and then two
// times false; with n = 3 the second loop condition stops it after three entries.
std::vector<bool> FirstFourUnlocked(size_t n) {
    std::vector<bool> v(n, false);
    for (size_t i = 0; i < 4 && i < n; ++i)
        v[i] = true;
    return v;
}

}  // namespace

TEST_F(DataStoreTest, FirstLaunchWritesANewRecordAndTheNextSaveTheRepairedOne) {
    ASSERT_FALSE(FileExists(SavePath()));
    DataStore& s = Start();
    ASSERT_TRUE(FileExists(SavePath()));
    // The store already holds the repaired record at this point, as the next two checks show, but
    // the file was written with plain defaults.
    EXPECT_EQ(SavedRecord(), PlayerData()) << "the first file holds the new record, not yet repaired";

    EXPECT_EQ(s.playerData.levelStars.size(), 40u);
    EXPECT_EQ(s.playerData.unlockCharacterCards, FirstFourUnlocked(static_cast<size_t>(Characters())));
    // This explicit save carries the filled lists to disk; the checks below read them back from
    // the file.
    ASSERT_TRUE(s.UpdatePlayerData());
    PlayerData saved = SavedRecord();
    EXPECT_EQ(saved.levelStars, std::vector<int>(40, 0));
    EXPECT_EQ(saved.unlockCharacterCards, FirstFourUnlocked(static_cast<size_t>(Characters())));
    EXPECT_EQ(saved.unlockPropCards, std::vector<bool>(static_cast<size_t>(Props()), false));
    EXPECT_EQ(saved.skillIndexOfCharacters, std::vector<int>(static_cast<size_t>(Characters()), 0));
    // The length follows from the flat slot layout: two leading numbers and three for each of the
    // 72 cells, 2 + 3 * 72 = 218.
    EXPECT_EQ(saved.endlessLevelData1_1.size(), 218u);
    EXPECT_EQ(saved.endlessLevelData1_3.size(), 218u);
    EXPECT_EQ(saved.victoryNumOfBossLevel, std::vector<int>{0});
    EXPECT_EQ(s.GetUnlockCharactersData().size(), 4u);
    EXPECT_EQ(s.GetUnlockCharactersData()[0]->id, 100);
}

TEST_F(DataStoreTest, CreatesTheDataFolderWhenMissing) {
    // Replaces the path chosen in SetUp, so it has to precede Start. Two folder levels are absent,
    // so creating just the last one would not be enough.
    engine::Application::SetPersistentDataPath(dir_.path() + "/deeper/lanewarden");
    Start();
    EXPECT_TRUE(FileExists(dir_.path() + "/deeper/lanewarden/KPDPlayerData.json"));
}

// The start-up repairs, one case each; every other key of the file keeps its value.
TEST_F(DataStoreTest, StartUpRepairsTable) {
    // One row of the table: write spoils a good record before it is saved, check looks at the
    // record after the start. The card counts are passed in because they are known only once the
    // configuration is loaded.
    struct Case {
        const char* name;
        std::function<void(PlayerData&)> write;
        std::function<void(const PlayerData&, int characters, int props)> check;
    };
    const Case cases[] = {
        {"cardBarNum 3 becomes 4", [](PlayerData& d) { d.cardBarNum = 3; },
         [](const PlayerData& d, int, int) { EXPECT_EQ(d.cardBarNum, 4); }},
        {"cardBarNum -7 becomes 4", [](PlayerData& d) { d.cardBarNum = -7; },
         [](const PlayerData& d, int, int) { EXPECT_EQ(d.cardBarNum, 4); }},
        {"initialHSNum 99 becomes 100", [](PlayerData& d) { d.initialHSNum = 99; },
         [](const PlayerData& d, int, int) { EXPECT_EQ(d.initialHSNum, 100); }},
        {"gameLevel is filled up with 1", [](PlayerData& d) { d.gameLevel = {7}; },
         [](const PlayerData& d, int, int) {
             // Entries already present stay, and the gaps up to four are filled: {7} gains three
             // ones.
             EXPECT_EQ(d.gameLevel, (std::vector<int>{7, 1, 1, 1}));
         }},
        {"gameLevel longer than four is kept",
         [](PlayerData& d) {
             d.gameLevel = {2, 3, 4, 5, 6};
         },
         [](const PlayerData& d, int, int) {
             // The repair sets a minimum length, not an exact one, so the fifth entry is not cut
             // off.
             EXPECT_EQ(d.gameLevel, (std::vector<int>{2, 3, 4, 5, 6}));
         }},
        {"levelStars is filled up with 0",
         [](PlayerData& d) {
             d.levelStars = {3, 2, 1};
         },
         [](const PlayerData& d, int, int) {
             std::vector<int> want(40, 0);
             want[0] = 3, want[1] = 2, want[2] = 1;
             EXPECT_EQ(d.levelStars, want);
         }},
        {"unlockCharacterCards is filled, then the first four unlocked",
         [](PlayerData& d) { d.unlockCharacterCards = {false, false, false, false, false, true}; },
         [](const PlayerData& d, int characters, int) {
             // The file says false for the first four, yet they come back true, because the unlock
             // overrides saved values there. Position 5 keeps its saved true, and position 4 stays
             // false.
             std::vector<bool> want = FirstFourUnlocked(static_cast<size_t>(characters));
             want[5] = true;
             EXPECT_EQ(d.unlockCharacterCards, want);
         }},
        {"unlockPropCards is filled up with false", [](PlayerData& d) { d.unlockPropCards = {true}; },
         [](const PlayerData& d, int, int props) {
             std::vector<bool> want(static_cast<size_t>(props), false);
             want[0] = true;
             EXPECT_EQ(d.unlockPropCards, want);
         }},
        {"skillIndexOfCharacters is filled up with 0", [](PlayerData& d) { d.skillIndexOfCharacters = {1}; },
         [](const PlayerData& d, int characters, int) {
             std::vector<int> want(static_cast<size_t>(characters), 0);
             want[0] = 1;
             EXPECT_EQ(d.skillIndexOfCharacters, want);
         }},
        {"victoryNumOfBossLevel is filled up with 0", [](PlayerData& d) { d.victoryNumOfBossLevel = {}; },
         [](const PlayerData& d, int, int) { EXPECT_EQ(d.victoryNumOfBossLevel, std::vector<int>{0}); }},
        {"a short endless list is 218 zeros",
         [](PlayerData& d) {
             // Unlike the other lists, an endless list is not padded. A wrong length discards the
             // content altogether, so the leading 5 does not survive.
             d.endlessLevelData1_2 = {5, 1, 100};
         },
         [](const PlayerData& d, int, int) { EXPECT_EQ(d.endlessLevelData1_2, std::vector<int>(218, 0)); }},
        {"a long endless list is 218 zeros",
         [](PlayerData& d) {
             // One entry more than the accepted 218, so the list is cleared rather than trimmed,
             // although its first 218 numbers are well formed.
             d.endlessLevelData1_1 = datatest::EndlessList(9, 1, 100);
             d.endlessLevelData1_1.push_back(1);
         },
         [](const PlayerData& d, int, int) { EXPECT_EQ(d.endlessLevelData1_1, std::vector<int>(218, 0)); }},
        {"a list of 218 is kept",
         [](PlayerData& d) { d.endlessLevelData1_3 = datatest::EndlessList(9, 1, 100); },
         [](const PlayerData& d, int, int) {
             EXPECT_EQ(d.endlessLevelData1_3, datatest::EndlessList(9, 1, 100));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps the file of one row from being loaded by the next. It
        // overrides the path that SetUp chose.
        TempDir dir;
        engine::Application::SetPersistentDataPath(dir.path());
        PlayerData d;
        // These two values are markers. No row changes them, so finding them intact after the
        // start shows that the repair left unrelated keys alone.
        d.zsNum = 4321;
        d.starNum = 12;
        c.write(d);
        WriteFile(dir.File("KPDPlayerData.json"), PlayerDataJson::Write(d));
        DataStore s;
        // Stored in the fixture member and not in a local, because Characters and Props read the
        // counts from there for the check.
        sources_ = datatest::LoadShippedConfiguration();
        ASSERT_TRUE(s.Initialize(sources_));
        c.check(s.playerData, Characters(), Props());
        EXPECT_EQ(s.playerData.zsNum, 4321);
        EXPECT_EQ(s.playerData.starNum, 12);
        // The record d still has the spoiled values, so equality means the file was not rewritten
        // during the start.
        EXPECT_EQ(ReadFile(dir.File("KPDPlayerData.json")), PlayerDataJson::Write(d))
            << "the repair does not save";
    }
}

TEST_F(DataStoreTest, OlderFileWithoutTheThirdSlotGetsAnEmptyOne) {
    PlayerData d;
    d.endlessLevelData1_1 = datatest::EndlessList(4, 1, 100);
    d.endlessLevelData1_2 = datatest::EndlessList(8, 2, 103);
    // An older save is imitated by turning a current record into a JSON object and copying its
    // members one by one, leaving out the third slot. The other keys thus have exactly the form
    // the writer gives them.
    engine::Value v = PlayerDataJson::ToValue(d);
    engine::Value older = engine::Value::MakeObject();
    for (auto& [k, value] : v.members())
        if (k != "endlessLevelData1_3") older.Set(k, value);
    WriteSave(engine::WriteJson(older, true));

    DataStore& s = Start();
    EXPECT_EQ(s.playerData.endlessLevelData1_3, std::vector<int>(218, 0));
    ASSERT_EQ(s.GetEndLessLevelDataList().size(), 3u);
    EXPECT_EQ(s.GetTargetEndLessLevelData(0)->dayNum, 4);
    EXPECT_EQ(s.GetTargetEndLessLevelData(1)->dayNum, 8);
    EXPECT_EQ(s.GetTargetEndLessLevelData(2)->dayNum, 0);
    // An empty slot still has all 72 cells, each a default Vector3Int, so readers need not handle
    // a shorter list.
    EXPECT_EQ(s.GetTargetEndLessLevelData(2)->cellsData, std::vector<Vector3Int>(72));
}

TEST_F(DataStoreTest, StartingMoneyAndCardSlotsFromTheFile) {
    PlayerData d;
    // Both values lie outside their ranges on purpose: 400 is above the upper bound of 350 and 2
    // is below the minimum of four slots.
    d.initialHSNum = 400;
    d.cardBarNum = 2;
    WriteSave(d);
    {
        // The inner block ends the life of this reference, which lets the second store below use
        // the same name.
        DataStore& s = Start();
        EXPECT_EQ(s.GetInitialHSNum(), 350);
        EXPECT_EQ(s.GetCardBarNum(), 4);
    }
    d.cardBarNum = 12;
    WriteSave(d);
    DataStore s;
    ASSERT_TRUE(s.Initialize(datatest::LoadShippedConfiguration()));
    // Too small a slot count is repaired at load, too large a one is not: 12 stays in the record
    // and in the next save, and GetCardBarNum alone caps what it returns.
    EXPECT_EQ(s.playerData.cardBarNum, 12) << "kept until the shop sets it";
    EXPECT_EQ(s.GetCardBarNum(), 10) << "but never more than ten slots are built";
    ASSERT_TRUE(s.UpdatePlayerData());
    EXPECT_EQ(SavedRecord().cardBarNum, 12);
    // The setter limits the stored value itself to 4..10, so from here on the record and the
    // getter agree.
    s.SetCardBarNum(11);
    EXPECT_EQ(s.playerData.cardBarNum, 10);
    s.SetCardBarNum(1);
    EXPECT_EQ(s.playerData.cardBarNum, 4);
    // Starting money is held within 100..350: 500 reads back as 350 and -5 as 100.
    s.SetInitialHSNum(500);
    EXPECT_EQ(s.GetInitialHSNum(), 350);
    s.SetInitialHSNum(-5);
    EXPECT_EQ(s.GetInitialHSNum(), 100);
    EXPECT_EQ(s.IntialMaxZHNum(), 350);
}

TEST_F(DataStoreTest, StarImprovementCountsOnceAndOnlyOnce) {
    PlayerData d;
    d.levelStars.assign(40, 0);
    // Entries are laid out ten to a scene with 1-based scene and level: (2 - 1) * 10 + (3 - 1) =
    // 12.
    d.levelStars[12] = 1;  // scene 2, level 3
    d.starNum = 5;
    WriteSave(d);
    DataStore& s = Start();
    s.currentSceneIndex = 2;
    s.currentLevelIndex = 3;
    EXPECT_EQ(s.GetSelectedLevelStarNum(), 1);

    // The total grows by the difference and not by the new rating: going from 1 star to 2 lifts
    // starNum from 5 to 6.
    s.UpdateSelectedLevelStarsNum(2);
    EXPECT_EQ(s.playerData.starNum, 6);
    EXPECT_EQ(s.GetSelectedLevelStarNum(), 2);
    EXPECT_EQ(s.playerData.levelStars[12], 2);
    EXPECT_EQ(SavedRecord().levelStars[12], 2) << "an improvement is saved at once";
    EXPECT_EQ(SavedRecord().starNum, 6);

    // With the file gone, any save would create it again, so its absence afterwards proves that
    // equal and lower ratings write nothing.
    std::remove(SavePath().c_str());
    s.UpdateSelectedLevelStarsNum(2);
    s.UpdateSelectedLevelStarsNum(1);
    EXPECT_EQ(s.playerData.starNum, 6);
    EXPECT_EQ(s.GetSelectedLevelStarNum(), 2);
    EXPECT_FALSE(FileExists(SavePath())) << "no improvement, nothing written";

    // The rating is capped before the difference is taken: 9 counts as 3, which adds 3 - 2 = 1 and
    // brings the total to 7.
    s.UpdateSelectedLevelStarsNum(9);
    EXPECT_EQ(s.GetSelectedLevelStarNum(), 3) << "a level has at most three stars";
    EXPECT_EQ(s.playerData.starNum, 7);
}

TEST_F(DataStoreTest, LongStarListKeepsItsTailAndEveryScenesOwnEntries) {
    PlayerData d;
    // The value depends on the position and stays within 0..3, so the load clamps nothing and a
    // shifted entry usually shows. With 45 entries, five lie beyond the four scenes.
    for (int i = 0; i < 45; ++i)
        d.levelStars.push_back(i % 4);
    WriteSave(d);
    DataStore& s = Start();
    for (int scene = 1; scene <= 4; ++scene) {
        s.currentSceneIndex = scene;
        // Each scene has a fixed window of ten entries whatever the list length. Cutting 45
        // entries into near-equal quarters, as SplitList does, would give the first scene 12 and
        // shift the others. For scene 2, the first level is entry 10, which holds 10 % 4 = 2.
        const std::vector<int>& stars = s.GetSelectedLevelsStarNum();
        ASSERT_EQ(stars.size(), 10u);
        for (int level = 0; level < 10; ++level)
            EXPECT_EQ(stars[static_cast<size_t>(level)], (10 * (scene - 1) + level) % 4)
                << scene << "/" << level;
    }
    s.currentSceneIndex = 4;
    s.currentLevelIndex = 1;  // entry 30, which holds 2
    // Entry 30 holds 30 % 4 = 2, so 3 is an improvement and is written. The loops below check that
    // the tail and the remaining scene entries are unchanged.
    s.UpdateSelectedLevelStarsNum(3);
    ASSERT_EQ(s.playerData.levelStars.size(), 45u);
    EXPECT_EQ(s.playerData.levelStars[30], 3);
    for (int i = 40; i < 45; ++i)
        EXPECT_EQ(s.playerData.levelStars[static_cast<size_t>(i)], i % 4);
    for (int i = 0; i < 40; ++i) {
        if (i != 30) {
            EXPECT_EQ(s.playerData.levelStars[static_cast<size_t>(i)], i % 4);
        }
    }
}

TEST_F(DataStoreTest, SelectedCardsKeepTheirRules) {
    DataStore& s = Start();
    s.SetSelectedCardsID({100, 101, 102});
    EXPECT_EQ(s.GetSelectedCardsID(), (std::vector<int>{100, 101, 102}));
    // Five cards do not fit four slots, and the call is ignored as a whole: the earlier three
    // stay, where trimming would have left four.
    s.SetSelectedCardsID({100, 101, 102, 103, 104});  // four slots
    EXPECT_EQ(s.GetSelectedCardsID(), (std::vector<int>{100, 101, 102}));
    // An empty list is ignored too. Emptying the selection takes ClearSelectedCardsID, as at the
    // end of this test.
    s.SetSelectedCardsID({});
    EXPECT_EQ(s.GetSelectedCardsID(), (std::vector<int>{100, 101, 102}));
    // The repeated 101 is dropped, so a slot is still free for 200, which becomes the fourth card.
    s.AddSelectedCard(101);
    s.AddSelectedCard(200);
    EXPECT_EQ(s.GetSelectedCardsID(), (std::vector<int>{100, 101, 102, 200}));
    s.RemoveSelectedCard(101);
    // An ID that is not selected leaves the list as it is.
    s.RemoveSelectedCard(555);
    EXPECT_EQ(s.GetSelectedCardsID(), (std::vector<int>{100, 102, 200}));
    s.ClearSelectedCardsID();
    EXPECT_TRUE(s.GetSelectedCardsID().empty());
}

TEST_F(DataStoreTest, TooManySelectedCardsInTheFileAreCutToTheBar) {
    PlayerData d;
    d.cardBarNum = 5;
    d.selectedCardsID = {100, 101, 102, 103, 104, 105, 106};
    WriteSave(d);
    // Loading trims where SetSelectedCardsID refuses: the first five of the seven cards stay, in
    // their order, to match cardBarNum.
    EXPECT_EQ(Start().GetSelectedCardsID(), (std::vector<int>{100, 101, 102, 103, 104}));
}

TEST_F(DataStoreTest, CurrenciesSaturateAtTheirCaps) {
    DataStore& s = Start();
    s.playerData.zsNum = 3;
    // Spending more than there is ends at zero: 3 - 5 gives 0, not -2.
    s.UpdateNumOfZS(5, false);
    EXPECT_EQ(s.GetNumOfZS(), 0);
    s.UpdateNumOfZS(999990, true);
    // The plain int sum of 999990 and the largest int would overflow, so the result has to be
    // capped without computing it in int.
    s.UpdateNumOfZS(std::numeric_limits<int>::max(), true);
    EXPECT_EQ(s.GetNumOfZS(), 999999);
    // Subtracting the smallest int means adding 2147483648, which has no int representation.
    // Negating the amount in int would overflow; the expected result is the cap.
    s.UpdateNumOfZS(std::numeric_limits<int>::min(), false);
    EXPECT_EQ(s.GetNumOfZS(), 999999);
    // Adding a negative amount is a deduction, and it stops at zero as well.
    s.UpdateNumOfZS(std::numeric_limits<int>::min(), true);
    EXPECT_EQ(s.GetNumOfZS(), 0);
    s.UpdateNumOfStar(40, true);
    s.UpdateNumOfStar(15, false);
    EXPECT_EQ(s.GetNumOfStar(), 25);
    s.UpdateNumOfStar(std::numeric_limits<int>::max(), true);
    EXPECT_EQ(s.GetNumOfStar(), 999999);
}

TEST_F(DataStoreTest, SceneThreeLevelEightComesFromTheBuiltInTables) {
    DataStore& s = Start();
    s.currentSceneIndex = 3;
    s.currentLevelIndex = 8;
    // A pointer into the level record, not a copy. It is null for a selection out of range, hence
    // the check before it is used.
    const LevelDataManagement::LevelData* l = s.GetSelectedLevelData();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->ordinaryEnemiesIndex, std::vector<int>{1});
    EXPECT_EQ(l->specialEnemiesIndex, std::vector<int>{17});
    EXPECT_FLOAT_EQ(l->totalProgress, 360);
    EXPECT_EQ(l->weatherIndex, 0);
    EXPECT_EQ(l->name, "第8天(屋顶篇)");
    for (int scene = 1; scene <= 4; ++scene) {
        s.currentSceneIndex = scene;
        s.currentLevelIndex = 1;
        ASSERT_NE(s.GetSelectedLevelData(), nullptr);
        EXPECT_FLOAT_EQ(s.GetSelectedLevelData()->totalProgress, 100);
        EXPECT_EQ(s.GetSelectedLevelData()->isUseZYJT, 0);
    }
    // The selection is stored in two public members and read at the time of the call, so changing
    // them is enough to switch levels.
    s.currentSceneIndex = 3;
    s.currentLevelIndex = 4;
    EXPECT_EQ(s.GetSelectedLevelData()->sceneObjectsData.template_.name,
              sources_.levels->sceneObjects[1].name);
    EXPECT_EQ(s.GetSelectedLevelData()->sceneObjectsData.spawnPositions,
              std::vector<engine::Vec3>{engine::Vec3(0, 0, 0)});
    // Comparing addresses shows that the built-in levels were put into the resource's own list and
    // the store hands out those entries. Level 4 is at index 3.
    EXPECT_EQ(&sources_.levels->level3Data[3], s.GetSelectedLevelData()) << "the shared resource is filled";
}

TEST_F(DataStoreTest, LevelListsOfTheResourceAreUsedOnlyWhenAllFourAreFilled) {
    // Gives the first three lists one custom level each, and the fourth one too if asked.
    // LevelList counts from 0, unlike currentSceneIndex.
    auto makeLevels = [](bool fourth) {
        LevelDataManagement::LevelDataConfig cfg;
        cfg.sceneObjects = {engine::TemplateRef{"A"}, engine::TemplateRef{"B"}};
        for (int s = 0; s < 4; ++s)
            if (s < 3 || fourth)
                cfg.LevelList(s)->push_back(
                    LevelDataManagement::LevelData("custom", 1, {2}, {3}, 1, 2, 3, 0, 0, {1, 1}));
        return cfg;
    };
    DataSources src = datatest::LoadShippedConfiguration();
    LevelDataManagement::LevelDataConfig full = makeLevels(true);
    // The store works on this local object through the pointer and may fill its lists, so the
    // configuration has to stay alive while the store is used.
    src.levels = &full;
    DataStore a;
    ASSERT_TRUE(a.Initialize(src));
    EXPECT_EQ(full.level1Data.size(), 1u);
    EXPECT_EQ(full.level1Data[0].name, "custom");

    LevelDataManagement::LevelDataConfig partial = makeLevels(false);
    src.levels = &partial;
    DataStore b;
    ASSERT_TRUE(b.Initialize(src));
    // The first list had one custom level of its own and now has ten built-in ones: the lists are
    // replaced together and never mixed.
    ASSERT_EQ(partial.level1Data.size(), 10u) << "one empty list replaces all four";
    EXPECT_EQ(partial.level1Data[0].name, "第1天(前院篇)");
    // The scene objects are still those of this configuration, here "A", even though the levels
    // come from the built-in tables.
    EXPECT_EQ(partial.level1Data[5].sceneObjectsData.template_.name, "A");
    EXPECT_EQ(partial.level4Data.size(), 10u);
    b.currentSceneIndex = 4;
    b.currentLevelIndex = 10;
    EXPECT_EQ(b.GetSelectedLevelData(), &partial.level4Data[9]);
}

TEST_F(DataStoreTest, EndlessListOfTheWrongLengthIsRebuiltInItsOwnSlot) {
    PlayerData d;
    // Slot 1 is too short and slot 3 too long, with a good slot between them. Appending the usable
    // lists one after another would move slot 2's day to index 0.
    d.endlessLevelData1_1 = {1, 2, 3};
    d.endlessLevelData1_2 = datatest::EndlessList(5, 2, 100);
    d.endlessLevelData1_3 = std::vector<int>(300, 7);
    WriteSave(d);
    DataStore& s = Start();
    ASSERT_EQ(s.GetEndLessLevelDataList().size(), 3u);
    EXPECT_EQ(s.GetTargetEndLessLevelData(0)->dayNum, 0);
    EXPECT_EQ(s.GetTargetEndLessLevelData(1)->dayNum, 5) << "slot 2's data stays in slot 2";
    EXPECT_EQ(s.GetTargetEndLessLevelData(1)->weatherIndex, 2);
    EXPECT_EQ(s.GetTargetEndLessLevelData(2)->dayNum, 0);
    // Writes the slots back to the flat lists, which shows that each returns to its own key.
    s.UpdateEndLessLevelData();
    EXPECT_EQ(s.playerData.endlessLevelData1_2, datatest::EndlessList(5, 2, 100));
    EXPECT_EQ(s.playerData.endlessLevelData1_1, std::vector<int>(218, 0));
}

TEST_F(DataStoreTest, EndlessSlotsAreWrittenInTheirFlatLayoutAndSaved) {
    DataStore& s = Start();
    std::vector<Vector3Int> cells(72);
    cells[0] = Vector3Int(100, 205, 0);
    cells[71] = Vector3Int(101, 0, 7);
    // The slot index counts from 0, so 2 selects endlessLevelData1_3.
    s.endLessLevelDataIndex = 2;
    s.SetCurrentEndLessLevelData(EndLessLevelData(3, 1, cells));
    // A reference into the live record, so it must not be taken for a snapshot if steps are added
    // below.
    const std::vector<int>& flat = s.playerData.endlessLevelData1_3;
    ASSERT_EQ(flat.size(), 218u);
    EXPECT_EQ(flat[0], 3);
    EXPECT_EQ(flat[1], 1);
    EXPECT_EQ(flat[2], 100);
    EXPECT_EQ(flat[3], 205);
    // Cell i begins at 2 + 3 * i. The last cell, 71, takes positions 215 to 217, so its third
    // number is the final entry of the list.
    EXPECT_EQ(flat[2 + 3 * 71], 101);
    EXPECT_EQ(flat[4 + 3 * 71], 7);
    EXPECT_EQ(SavedRecord().endlessLevelData1_3, flat) << "a won day reaches the disk";
    EXPECT_EQ(*s.GetCurrentEndLessLevelData(), EndLessLevelData(3, 1, cells));

    // A board snapshot of the wrong size is still stored as 72 cells.
    std::vector<Vector3Int> few(5, Vector3Int(102, 0, 0));
    // Five cells are padded to 72. Cell 4 is the last one supplied, so position 14 holds 102,
    // while position 17, the start of cell 5, is zero.
    s.SetTargetEndLessLevelData(0, EndLessLevelData(9, 0, few));
    EXPECT_EQ(s.GetTargetEndLessLevelData(0)->cellsData.size(), 72u);
    EXPECT_EQ(s.playerData.endlessLevelData1_1.size(), 218u);
    EXPECT_EQ(s.playerData.endlessLevelData1_1[2 + 3 * 4], 102);
    EXPECT_EQ(s.playerData.endlessLevelData1_1[2 + 3 * 5], 0);
    // The argument refers to the slot that is being overwritten. The setter has to cope with that,
    // and must not clear the target before it has read the source.
    s.SetTargetEndLessLevelData(0, *s.GetTargetEndLessLevelData(0));
    EXPECT_EQ(s.GetTargetEndLessLevelData(0)->dayNum, 9);

    s.ClearCurrentEndLessLevelData();
    EXPECT_EQ(s.playerData.endlessLevelData1_3, std::vector<int>(218, 0));
    EXPECT_EQ(SavedRecord().endlessLevelData1_3, std::vector<int>(218, 0));
    EXPECT_EQ(s.playerData.endlessLevelData1_1[0], 9) << "other slots untouched";

    // Slot numbers outside 0..2 are ignored by the setters and give null from the getter. The last
    // check of this test would catch a bad index that ended up in slot 0, whose day is still 9.
    s.SetTargetEndLessLevelData(3, EndLessLevelData(1, 1, cells));
    s.SetTargetEndLessLevelData(-1, EndLessLevelData(1, 1, cells));
    s.ClearTargetEndLessLevelData(7);
    EXPECT_EQ(s.GetTargetEndLessLevelData(3), nullptr);
    s.endLessLevelDataIndex = 5;
    EXPECT_EQ(s.GetCurrentEndLessLevelData(), nullptr);
    s.SetCurrentEndLessLevelData(EndLessLevelData(1, 1, cells));
    EXPECT_EQ(s.playerData.endlessLevelData1_1[0], 9);
}

TEST_F(DataStoreTest, UpdateEndLessLevelDataDoesNotSave) {
    DataStore& s = Start();
    std::string before = ReadFile(SavePath());
    // The getter returns a pointer to the slot itself, so this edit alone does not reach the flat
    // list. UpdateEndLessLevelData copies it into the record, and the file stays the same until
    // something saves.
    s.GetTargetEndLessLevelData(1)->dayNum = 6;
    s.UpdateEndLessLevelData();
    EXPECT_EQ(s.playerData.endlessLevelData1_2[0], 6);
    EXPECT_EQ(ReadFile(SavePath()), before);
}

TEST_F(DataStoreTest, CountersAreClampedAtLoad) {
    // The first number is 2^32 + 1, which would become 1 if it were cut to 32 bits. Expecting
    // 999999 proves that the limit is applied before the value is narrowed. The others lie above
    // or below their ranges, with a few valid ones among them.
    WriteSave(R"({"zsNum": 4294967297, "starNum": -20, "daysOfEndlessMode": 123456, "levelStars": [7, -2],
                 "gameLevel": [99, 0], "skillIndexOfCharacters": [9, -3, 1], "volume": {"x": 5, "y": -1, "z": 0.5},
                 "placeModeIndex": 4})");
    DataStore& s = Start();
    EXPECT_EQ(s.GetNumOfZS(), 999999);
    EXPECT_EQ(s.GetNumOfStar(), 0);
    EXPECT_EQ(s.GetDaysOfEndlessMode(), 9998);
    EXPECT_EQ(s.playerData.levelStars[0], 3);
    EXPECT_EQ(s.playerData.levelStars[1], 0);
    // Both repairs meet here: 99 is lowered to 11 and 0 raised to 1, then the list is filled up to
    // four entries with 1.
    EXPECT_EQ(s.playerData.gameLevel, (std::vector<int>{11, 1, 1, 1}));
    // The upper bound of a skill index depends on the card, so 9 becomes the last variant of card
    // 100, and -3 becomes 0 for card 101.
    const int variants0 = sources_.cards->charactersData[0].skillNum;
    EXPECT_EQ(s.GetTargetCharacterSkillIndex(100), variants0 - 1);
    EXPECT_EQ(s.GetTargetCharacterSkillIndex(101), 0);
    EXPECT_EQ(s.GetVolume(), engine::Vec3(1, 0, 0.5f));
    EXPECT_EQ(s.GetPlaceModeIndex(), 1);
}

TEST_F(DataStoreTest, IndicesOutsideTheirRangesReadAsNothing) {
    PlayerData d;
    d.gameLevel = {3, 2, 1, 5};
    WriteSave(d);
    DataStore& s = Start();
    EXPECT_EQ(s.GetTargetGameLevel(0), 3);
    EXPECT_EQ(s.GetTargetGameLevel(3), 5);
    EXPECT_EQ(s.GetTargetGameLevel(-1), 0);
    EXPECT_EQ(s.GetTargetGameLevel(4), 0);
    s.currentSceneIndex = 2;
    EXPECT_EQ(s.GetCurrentGameLevel(), 2) << "currentSceneIndex is 1-based";
    // Writes the entry of the selected scene: with scene 2 that is index 1. The value 40 below is
    // lowered to 11 and not refused.
    s.SetSelectedGameLevelIndex(3);
    EXPECT_EQ(s.GetTargetGameLevel(1), 3);
    s.SetSelectedGameLevelIndex(40);
    EXPECT_EQ(s.GetTargetGameLevel(1), 11);
    // For a scene outside 1..4 the getters give 0, null or an empty list, and the setters do
    // nothing. The comparison of gameLevel after the loop would reveal a stray 4.
    for (int scene : {0, 5, -3}) {
        s.currentSceneIndex = scene;
        EXPECT_EQ(s.GetCurrentGameLevel(), 0);
        s.SetSelectedGameLevelIndex(4);
        s.currentLevelIndex = 1;
        EXPECT_EQ(s.GetSelectedLevelData(), nullptr);
        EXPECT_EQ(s.GetSelectedLevelStarNum(), 0);
        EXPECT_TRUE(s.GetSelectedLevelsStarNum().empty());
        s.UpdateSelectedLevelStarsNum(3);
    }
    EXPECT_EQ(s.playerData.gameLevel, (std::vector<int>{3, 11, 1, 5}));
    s.currentSceneIndex = 1;
    // The scene is valid here and the level is not. Level 11 of scene 1 would land on the first
    // entry of scene 2 if the position were computed without a range check.
    for (int level : {0, 11, -1}) {
        s.currentLevelIndex = level;
        EXPECT_EQ(s.GetSelectedLevelData(), nullptr);
        EXPECT_EQ(s.GetSelectedLevelStarNum(), 0);
        s.UpdateSelectedLevelStarsNum(3);
    }
    // Any of the ignored star updates would have raised this total, so zero covers both loops.
    EXPECT_EQ(s.GetNumOfStar(), 0);

    EXPECT_EQ(s.GetTargetBossLevelModeIndex(0), 0);
    s.SetTargetBossLevelModeIndex(0, 2);
    EXPECT_EQ(s.GetTargetBossLevelModeIndex(0), 2);
    // There is one boss entry, so index 1 is out of range, and mode 3 on the valid index leaves
    // the earlier 2 in place.
    s.SetTargetBossLevelModeIndex(1, 1);
    s.SetTargetBossLevelModeIndex(0, 3);
    EXPECT_EQ(s.GetTargetBossLevelModeIndex(0), 2);
    EXPECT_EQ(s.GetTargetBossLevelModeIndex(1), 0);
    EXPECT_EQ(s.GetTargetBossLevelModeIndex(-1), 0);
    EXPECT_EQ(s.GetTargetBossLevelVictoryNum(1), 0);
    s.SetTargetBossLevelVictoryNum(-1, 5);
    // An index past the end must not make the list grow, hence the comparison of the whole list.
    s.SetTargetBossLevelVictoryNum(1, 5);
    EXPECT_EQ(s.playerData.victoryNumOfBossLevel, std::vector<int>{0});
}

TEST_F(DataStoreTest, UnknownCardIdsAreLoggedAndChangeNothing) {
    DataStore& s = Start();
    std::string before = ReadFile(SavePath());
    // Cleared after the start, so that the message found below must come from the lookup of card
    // 99.
    engine::Log::ClearRecent();
    EXPECT_EQ(s.GetTargetCharacterSkillIndex(99), 0);
    EXPECT_TRUE(engine::Log::Contains("ID不存在"));
    s.SetTargetCharacterSkillIndex(500, 1);
    s.UpdateTargetCharacterCardUnLock(200, true);  // a prop ID is no defender
    s.UpdateTargetPropCardUnLock(100, true);
    s.UpdateTargetPropCardUnLock(299, true);
    EXPECT_EQ(ReadFile(SavePath()), before);
    EXPECT_EQ(s.playerData.unlockPropCards, std::vector<bool>(static_cast<size_t>(Props()), false));
}

TEST_F(DataStoreTest, UnlockingACardSavesAndEveryReaderSeesIt) {
    DataStore& s = Start();
    // The ID gives the position in the save: 105 is entry 5 of the characters and 201 entry 1 of
    // the props.
    s.UpdateTargetCharacterCardUnLock(105, true);
    s.UpdateTargetPropCardUnLock(201, true);
    // Loading the resource returns the same object the store was given. Unlocking sets the flag on
    // that shared record, so other readers see it without asking the store.
    auto* shared = engine::Resources::Load<CardManagement::CardDataConfig>("DataConfig/CardDataConfig");
    ASSERT_EQ(shared, sources_.cards);
    EXPECT_TRUE(shared->charactersData[5].isUnLock);
    EXPECT_TRUE(shared->propsData[1].isUnLock);
    PlayerData saved = SavedRecord();
    EXPECT_TRUE(saved.unlockCharacterCards[5]);
    EXPECT_TRUE(saved.unlockPropCards[1]);
    // The four starting cards plus the new one. Locked and unlocked lists together cover all the
    // characters, which is why the next count is the total minus five.
    EXPECT_EQ(s.GetUnlockCharactersData().size(), 5u);
    EXPECT_EQ(s.GetLockedCharactersData().size(), static_cast<size_t>(Characters() - 5));
    EXPECT_EQ(s.GetUnlockPropsData().size(), 1u);
    EXPECT_EQ(s.GetLockedPropsData().size(), static_cast<size_t>(Props() - 1));
    EXPECT_EQ(s.GetCharactersData().size(), static_cast<size_t>(Characters()));
    EXPECT_EQ(s.GetPropsData().size(), static_cast<size_t>(Props()));
    EXPECT_EQ(s.GetCharactersData()[3]->id, 103) << "list order";

    // The next start copies the saved flags onto the records.
    DataStore again;
    ASSERT_TRUE(again.Initialize(datatest::LoadShippedConfiguration()));
    EXPECT_TRUE(again.GetCharactersDataDic().Find(105)->isUnLock);
    // A neighbour that was not unlocked serves as a control: without it, a start that unlocked
    // everything would pass.
    EXPECT_FALSE(again.GetCharactersDataDic().Find(106)->isUnLock);
    EXPECT_TRUE(again.GetPropsDataDic().Find(201)->isUnLock);
}

TEST_F(DataStoreTest, SkillIndexIsKeptWithinTheCardsVariants) {
    DataStore& s = Start();
    const int variants = sources_.cards->charactersData[3].skillNum;
    // With a single variant the index 1 set below would be lowered to 0, and the checks would fail
    // for the wrong reason.
    ASSERT_GE(variants, 2);
    s.SetTargetCharacterSkillIndex(103, 1);
    EXPECT_EQ(s.GetTargetCharacterSkillIndex(103), 1);
    // The choice is kept both in the saved list and on the card record, and the setter has to
    // update the two together.
    EXPECT_EQ(s.playerData.skillIndexOfCharacters[3], 1);
    EXPECT_EQ(sources_.cards->charactersData[3].skillIndex, 1);
    s.SetTargetCharacterSkillIndex(103, 50);
    EXPECT_EQ(s.GetTargetCharacterSkillIndex(103), variants - 1);
    s.SetTargetCharacterSkillIndex(103, -2);
    EXPECT_EQ(s.GetTargetCharacterSkillIndex(103), 0);
}

TEST_F(DataStoreTest, OtherSettersKeepTheirRanges) {
    DataStore& s = Start();
    s.SetPlaceModeIndex(5);
    EXPECT_EQ(s.GetPlaceModeIndex(), 1);
    s.SetPlaceModeIndex(-1);
    EXPECT_EQ(s.GetPlaceModeIndex(), 0);
    s.SetDaysOfEndlessMode(9998);
    // Out of range days are refused, not clamped: if -1 were clamped, the value would end at 0
    // instead of staying 9998. Place mode above behaves the other way and is clamped to 0..1.
    s.SetDaysOfEndlessMode(9999);
    s.SetDaysOfEndlessMode(-1);
    EXPECT_EQ(s.GetDaysOfEndlessMode(), 9998);
    s.SetIsFirstTime(true);
    s.UpdateViewUpdateInfo(true);
    s.UpdateGetComAwards(true);
    EXPECT_TRUE(s.IsFirstTime() && s.IsViewUpdateInfo() && s.IsGetComAwards());

    // NaN makes ordinary comparisons false, so a simple clamp would let it pass. The setter has to
    // treat it separately, and the result is 1.
    s.SetVolume(engine::Vec3(0.3f, 2.f, std::nanf("")));
    EXPECT_EQ(s.GetVolume(), engine::Vec3(0.3f, 1.f, 1.f));
    EXPECT_EQ(SavedRecord().volume, engine::Vec3(0.3f, 1.f, 1.f)) << "the volume saves itself";

    s.SetTargetBossLevelVictoryNum(0, 3);
    EXPECT_EQ(SavedRecord().victoryNumOfBossLevel, std::vector<int>{3});
    // Removing the file first makes an unwanted save visible. Two wins is below the stored three,
    // so neither the record nor the disk changes.
    std::remove(SavePath().c_str());
    s.SetTargetBossLevelVictoryNum(0, 2);
    EXPECT_EQ(s.GetTargetBossLevelVictoryNum(0), 3);
    EXPECT_FALSE(FileExists(SavePath())) << "only a better count is saved";
}

TEST_F(DataStoreTest, RandomEnemyTemplateComesFromTheEnemyList) {
    DataStore& s = Start();
    // A fixed seed makes the draws repeatable, so the test cannot pass on one run and fail on the
    // next.
    engine::Random::Seed(7);
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(s.GetRandomEnemyTemplate().name);
    // Equal counts, along with the loop below finding every listed name, mean that the draws give
    // the listed names and nothing else. This relies on the names in the list being distinct.
    EXPECT_EQ(seen.size(), s.GetEnemyDataList().size());
    for (const auto* e : s.GetEnemyDataList())
        EXPECT_TRUE(seen.count(e->template_.name)) << e->template_.name;
}

TEST(DataStoreSplitList, PiecesFollowTheCount) {
    struct Case {
        int count, parts;
        std::vector<size_t> sizes;
    };
    // The remainder is handed out from the front: 45 / 4 is 11 with 1 left over, so the first
    // piece has 12. With fewer elements than parts the last pieces are empty, and a part count of
    // zero or less gives no pieces.
    const Case cases[] = {
        {40, 4, {10, 10, 10, 10}},
        {45, 4, {12, 11, 11, 11}},
        {3, 4, {1, 1, 1, 0}},
        {0, 2, {0, 0}},
        {5, 0, {}},
        {5, -1, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> list(static_cast<size_t>(c.count));
        // Numbering the elements makes the joined pieces reveal a lost, repeated or reordered
        // element, which sizes alone would miss.
        for (int i = 0; i < c.count; ++i)
            list[static_cast<size_t>(i)] = i;
        auto pieces = DataStore::SplitList(list, c.parts);
        std::vector<size_t> sizes;
        std::vector<int> joined;
        for (auto& p : pieces) {
            sizes.push_back(p.size());
            joined.insert(joined.end(), p.begin(), p.end());
        }
        EXPECT_EQ(sizes, c.sizes) << c.count << "/" << c.parts;
        // Without pieces there is nothing to join, so the elements cannot be compared.
        if (c.parts > 0) {
            EXPECT_EQ(joined, list);
        }
    }
}

// Hostile or broken files: the game starts, the file is kept byte for byte, the new file is valid.
TEST_F(DataStoreTest, DamagedSaveIsKeptAsideAndTheGameStartsFresh) {
    // Some entries are not JSON at all, others are valid JSON but no object. The rest cover an
    // invalid UTF-8 sequence, nesting deep enough to exhaust an unbounded recursive parser, and an
    // object that is fine except for exceeding the size limit. The entry with a NUL byte passes
    // its length, because a string built from a plain char pointer would end there.
    const std::string cases[] = {
        "not json at all",
        "{\"zsNum\": 5000, \"starNum\": 3",
        "[1, 2, 3]",
        "\"a string\"",
        "null",
        std::string("{\"zsNum\": \"\xc3\x28\"}"),
        std::string(200000, '['),
        std::string("{\"zsNum\": 12,\0 \"starNum\": 4}", 29),
        "{\"zsNum\": 1} trailing",
        std::string(DataManagement::PlayerDataJson::kMaxFileBytes + 1, ' ') + "{}",
    };
    for (const std::string& bytes : cases) {
        // Shortened because some inputs are hundreds of thousands of bytes long and would flood
        // the failure message.
        SCOPED_TRACE(bytes.substr(0, 30));
        TempDir dir;
        engine::Application::SetPersistentDataPath(dir.path());
        WriteFile(dir.File("KPDPlayerData.json"), bytes);
        DataStore s;
        ASSERT_TRUE(s.Initialize(datatest::LoadShippedConfiguration()));
        // The number is 1 for each input, since every round has a folder of its own.
        EXPECT_EQ(ReadFile(dir.File("KPDPlayerData.json.damaged.1")), bytes);
        PlayerData fresh;
        ASSERT_EQ(PlayerDataJson::Parse(ReadFile(dir.File("KPDPlayerData.json")), fresh).status,
                  PlayerDataJson::Status::Ok);
        EXPECT_EQ(fresh, PlayerData());
        EXPECT_EQ(s.GetNumOfZS(), 0);
        std::string notice = s.TakeDamagedSaveNotice();
        EXPECT_NE(notice.find("KPDPlayerData.json.damaged.1"), std::string::npos) << notice;
        // Taking the notice also clears it, so the caller has to keep the text if it is needed
        // again.
        EXPECT_TRUE(s.TakeDamagedSaveNotice().empty()) << "the notice shows once";
        // Saving must still work after the damaged file has been set aside.
        EXPECT_TRUE(s.UpdatePlayerData());
    }
}

TEST_F(DataStoreTest, EveryDamagedSaveGetsItsOwnCopy) {
    WriteSave("broken one");
    Start();
    WriteSave("broken two");
    DataStore second;
    // The second start finds .damaged.1 in use and takes the next number, so the earlier copy is
    // not overwritten.
    ASSERT_TRUE(second.Initialize(datatest::LoadShippedConfiguration()));
    EXPECT_EQ(ReadFile(SavePath() + ".damaged.1"), "broken one");
    EXPECT_EQ(ReadFile(SavePath() + ".damaged.2"), "broken two");
}

TEST_F(DataStoreTest, EmptySaveIsReplacedByANewRecordWithoutANotice) {
    // White space alone counts as an empty save and not as a damaged one, so no copy is kept and
    // the player is told nothing.
    WriteSave("  \n");
    DataStore& s = Start();
    EXPECT_EQ(SavedRecord(), PlayerData());
    EXPECT_TRUE(s.TakeDamagedSaveNotice().empty());
    EXPECT_FALSE(FileExists(SavePath() + ".damaged.1"));
}

TEST_F(DataStoreTest, SaveBehindAByteOrderMarkIsLoaded) {
    PlayerData d;
    d.zsNum = 777;
    // The three bytes are the UTF-8 byte order mark, which some editors put in front of text. It
    // is not part of the JSON and has to be skipped before parsing.
    WriteSave("\xEF\xBB\xBF" + PlayerDataJson::Write(d));
    EXPECT_EQ(Start().GetNumOfZS(), 777);
}

TEST_F(DataStoreTest, StaleTemporaryFilesAreRemovedAtStart) {
    WriteSave(PlayerData());
    // Imitates a save that was interrupted before completion: a file beside the real one, named
    // after it with a .tmp- suffix.
    WriteFile(SavePath() + ".tmp-Ab12Cd", "half a save");
    Start();
    EXPECT_FALSE(FileExists(SavePath() + ".tmp-Ab12Cd"));
}

TEST_F(DataStoreTest, MissingConfigurationStopsBeforeTheSaveIsTouched) {
    PlayerData d;
    d.zsNum = 42;
    WriteSave(d);
    std::string before = ReadFile(SavePath());
    DataSources src = datatest::LoadShippedConfiguration();
    // One missing source is enough to stop the start, and the error text names the resource that
    // is absent.
    src.enemies = nullptr;
    DataStore s;
    EXPECT_FALSE(s.Initialize(src));
    EXPECT_NE(s.StartupError().find("DataConfig/EnemyDataConfig"), std::string::npos) << s.StartupError();
    EXPECT_FALSE(s.IsReady());
    // A store that did not start refuses to save. Otherwise its unloaded record would replace the
    // player's file, which here still holds 42.
    EXPECT_FALSE(s.UpdatePlayerData());
    EXPECT_EQ(ReadFile(SavePath()), before);
}

// A record that needs no repair comes back from a save exactly as it was read.
TEST_F(DataStoreTest, RoundTripThroughStartAndSaveKeepsEveryKey) {
    DataSources src = datatest::LoadShippedConfiguration();
    const size_t nChars = src.cards->charactersData.size();
    const size_t nProps = src.cards->propsData.size();
    // Each value lies inside the range that the load enforces and the lists have their full
    // lengths, so any difference afterwards is a change the start should not have made.
    PlayerData d;
    d.isFirstTime = true;
    d.isViewUpdateInfo3 = true;
    d.isGetComAwards5 = true;
    d.zsNum = 98765;
    d.starNum = 44;
    d.cardBarNum = 8;
    d.initialHSNum = 275;
    d.placeModeIndex = 1;
    d.volume = engine::Vec3(0.2f, 0.9f, 0.55f);
    d.gameLevel = {11, 7, 3, 1};
    d.levelStars.assign(40, 0);
    // The 27 ratings add up to 54 while starNum is 44. Both must come back as they are, so the
    // total is not recomputed from the list.
    for (size_t i = 0; i < 27; ++i)
        d.levelStars[i] = static_cast<int>(1 + i % 3);
    d.daysOfEndlessMode = 321;
    d.endlessLevelData1_1 = datatest::EndlessList(17, 2, 100);
    d.endlessLevelData1_2 = datatest::EndlessList(0, 0, 0);
    d.endlessLevelData1_3 = datatest::EndlessList(250, 3, 110);
    d.victoryNumOfBossLevel = {6};
    d.unlockCharacterCards = FirstFourUnlocked(nChars);
    d.unlockCharacterCards[9] = true;
    d.unlockPropCards.assign(nProps, true);
    d.selectedCardsID = {100, 101, 109, 202};
    d.skillIndexOfCharacters.assign(nChars, 0);
    d.skillIndexOfCharacters[9] = 1;
    WriteSave(d);
    DataStore s;
    ASSERT_TRUE(s.Initialize(src));
    EXPECT_EQ(s.playerData, d);
    EXPECT_EQ(s.GetTargetCharacterSkillIndex(109), 1);
    ASSERT_TRUE(s.UpdatePlayerData());
    // Compares the bytes and not just the parsed record, so a key that was dropped, added or
    // written differently would show as well.
    EXPECT_EQ(ReadFile(SavePath()), PlayerDataJson::Write(d));
}

TEST_F(DataStoreTest, RepeatedAndOutOfSequenceIdsAreReportedAndLookedUpSafely) {
    // Declared before the stores, because both of them work on this object through a pointer.
    CardManagement::CardDataConfig cards;
    for (int id : {100, 101, 101, 105, 104}) {
        CardManagement::CharacterData c;
        c.id = id;
        // The names c0 to c4 follow the list position, so the two records with ID 101 can be told
        // apart as c1 and c2.
        c.name = "c" + std::to_string(cards.charactersData.size());
        c.skillNum = 2;
        cards.charactersData.push_back(c);
    }
    CardManagement::PropData p;
    p.id = 200;
    cards.propsData.push_back(p);
    EXPECT_EQ(cards.CheckIds().size(), 3u);  // 101 repeated; 101 and 105 out of place

    DataSources src = datatest::LoadShippedConfiguration();
    src.cards = &cards;
    engine::Log::ClearRecent();
    DataStore s;
    ASSERT_TRUE(s.Initialize(src));
    EXPECT_TRUE(engine::Log::Contains("101"));
    // Five records with one repeated ID leave four entries in the lookup.
    EXPECT_EQ(s.GetCharactersDataDic().size(), 4u);
    EXPECT_EQ(s.GetCharactersDataDic().Find(101)->name, "c1") << "the first record of a repeated ID";
    // The save holds card 100 + i at position i, whatever the resource order.
    s.UpdateTargetCharacterCardUnLock(105, true);
    // The list needs six entries although just five characters exist: its length has to cover
    // position 5 for card 105, not merely the number of records.
    ASSERT_GE(s.playerData.unlockCharacterCards.size(), 6u);
    EXPECT_TRUE(s.playerData.unlockCharacterCards[5]);
    s.SetTargetCharacterSkillIndex(105, 1);
    EXPECT_EQ(s.playerData.skillIndexOfCharacters[5], 1);
    ASSERT_TRUE(s.UpdatePlayerData());
    // Both stores share these records, so the flag and index set by the first one are still there.
    // Resetting them makes sure that the values seen after the second start come from the save.
    cards.charactersData[3].isUnLock = false;
    cards.charactersData[3].skillIndex = 0;
    DataStore again;
    ASSERT_TRUE(again.Initialize(src));
    EXPECT_TRUE(cards.charactersData[3].isUnLock);
    EXPECT_EQ(cards.charactersData[3].skillIndex, 1);
}

TEST_F(DataStoreTest, SavePathThatIsAFolderIsMovedAsideWhole) {
    // A folder in the place of the save can be neither read nor overwritten as a file, so it has
    // to be moved away before a new record is written.
    ASSERT_EQ(::mkdir(SavePath().c_str(), 0755), 0);
    WriteFile(SavePath() + "/inside.txt", "keep me");
    DataStore& s = Start();
    // The content must move along with the folder, so the file inside is looked up under the new
    // name.
    EXPECT_EQ(ReadFile(SavePath() + ".damaged.1/inside.txt"), "keep me");
    EXPECT_EQ(SavedRecord(), PlayerData());
    EXPECT_FALSE(s.TakeDamagedSaveNotice().empty());
}
