/*
 * Exercises the life of the DataManager singleton inside a real engine: creation, loading,
 * survival across scenes, removal of later copies, saving on quit and refusal to start without
 * configuration. The fixture points the persistent data path at a temporary folder before a test
 * builds its engine, because creating the manager reads the save there at once. Tests then drive
 * frames or Quit and compare the live instance with the file on disk.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "game/data/data_manager.h"
#include "game/data/player_data_json.h"
#include "tests/game/data/data_test_support.h"

using DataManagement::DataManager;
using DataManagement::PlayerData;
using DataManagement::PlayerDataJson;
using datatest::FileExists;
using datatest::ReadFile;
using datatest::TempDir;

namespace {

class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir_.path());
        // The quit request is process-wide and one test raises it on purpose, so it is cleared
        // both before and after every test.
        engine::Application::ClearQuitRequest();
        engine::Resources::Clear();
    }
    void TearDown() override { engine::Application::ClearQuitRequest(); }

    std::string SavePath() const { return dir_.File("KPDPlayerData.json"); }
    // Reads the file anew on each call, so it shows what has reached the disk, not what the
    // manager holds in memory.
    PlayerData Saved() {
        PlayerData d;
        auto r = PlayerDataJson::Parse(ReadFile(SavePath()), d);
        EXPECT_EQ(r.status, PlayerDataJson::Status::Ok) << r.reason;
        return d;
    }

    // The test framework builds a new fixture for each test, so no test sees another's save file.
    TempDir dir_;
};

}  // namespace

TEST_F(DataManagerTest, EnsureCreatedLoadsTheSaveIntoOnePersistentInstance) {
    PlayerData d;
    d.zsNum = 2024;
    // The save has to exist before EnsureCreated, which loads it during the call.
    datatest::WriteFile(SavePath(), PlayerDataJson::Write(d));
    engine::Engine e;
    EXPECT_EQ(DataManager::Instance(), nullptr);
    ASSERT_TRUE(DataManager::EnsureCreated());
    DataManager* dm = DataManager::Instance();
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->GetNumOfZS(), 2024) << "loaded before any frame ran";
    EXPECT_EQ(dm->gameObject().scene(), e.scenes().persistentScene());
    // A second call succeeds without replacing the instance.
    EXPECT_TRUE(DataManager::EnsureCreated());
    EXPECT_EQ(DataManager::Instance(), dm);

    e.scenes().Register("Next", [](engine::Scene& s) {
        s.CreateObject("Thing");
        return true;
    });
    e.scenes().LoadScene("Next");
    // Runs frames after the request so that the scene change takes place before the instance is
    // compared.
    e.Step(3);
    EXPECT_EQ(DataManager::Instance(), dm) << "it survives scene changes";
}

TEST_F(DataManagerTest, LaterCopiesRemoveThemselves) {
    engine::Engine e;
    ASSERT_TRUE(DataManager::EnsureCreated());
    DataManager* first = DataManager::Instance();
    first->UpdateNumOfZS(10, true);

    engine::SceneObject* menuCopy = engine::CreateObject("DataManager");
    // The raw pointer is of no use once the object is destroyed, whereas the handle turns false
    // and can still be tested after the frame.
    engine::Handle<engine::SceneObject> copy(menuCopy);
    DataManager* second = menuCopy->AddComponent<DataManager>();
    EXPECT_EQ(DataManager::Instance(), first);
    // This must be read before the frame runs, because the component goes away together with its
    // object.
    EXPECT_FALSE(second->IsReady()) << "the copy does not load anything";
    e.Frame(1.f / 60);
    EXPECT_FALSE(copy) << "its object is gone at the end of the frame";
    EXPECT_EQ(DataManager::Instance(), first);
    EXPECT_EQ(first->GetNumOfZS(), 10);
}

TEST_F(DataManagerTest, ApplicationQuitSavesTheRecord) {
    engine::Engine e;
    ASSERT_TRUE(DataManager::EnsureCreated());
    DataManager::Instance()->UpdateNumOfStar(33, true);
    e.Step(2);
    // After two frames the file still holds 0: the new amount lives in memory until Quit writes
    // it. Parsing succeeds here, so a save already exists before quitting.
    EXPECT_EQ(Saved().starNum, 0);
    e.Quit();
    EXPECT_EQ(Saved().starNum, 33);
}

// What `lanewarden --headless --data-dir DIR --frames 30` does to an empty folder.
TEST_F(DataManagerTest, HeadlessRunOnAnEmptyFolderLeavesAValidSave) {
    // Replaces the path chosen in SetUp with a subfolder the test itself does not create.
    engine::Application::SetPersistentDataPath(dir_.path() + "/fresh");
    {
        // The inner scope destroys the engine, and the manager with it, so the checks below rely
        // on the file alone.
        engine::Engine e;
        ASSERT_TRUE(DataManager::EnsureCreated());
        e.Step(30);
        e.Quit();
    }
    EXPECT_EQ(DataManager::Instance(), nullptr);
    PlayerData d;
    ASSERT_EQ(PlayerDataJson::Parse(ReadFile(dir_.path() + "/fresh/KPDPlayerData.json"), d).status,
              PlayerDataJson::Status::Ok);
    EXPECT_EQ(d.levelStars.size(), 40u) << "the quit save holds the repaired record";
    EXPECT_EQ(d.endlessLevelData1_2.size(), 218u);
}

TEST_F(DataManagerTest, MissingConfigurationStopsStartUpWithItsName) {
    TempDir emptyAssets;
    std::string assets = engine::Resources::AssetsDir();
    engine::Resources::SetAssetsDir(emptyAssets.path());
    {
        engine::Engine e;
        EXPECT_FALSE(DataManager::EnsureCreated());
        // The failed instance stays reachable so that its error text can be read; the text must
        // name the resource that did not load.
        ASSERT_NE(DataManager::Instance(), nullptr);
        EXPECT_NE(DataManager::Instance()->StartupError().find("DataConfig/CardDataConfig"),
                  std::string::npos);
        EXPECT_TRUE(engine::Application::quitRequested());
        // Quitting normally saves, so this call is what gives the check on the missing file its
        // meaning.
        e.Quit();
    }
    engine::Resources::SetAssetsDir(assets);
    EXPECT_FALSE(FileExists(SavePath())) << "nothing is written without the configuration";
}

TEST_F(DataManagerTest, DamagedSaveNoticeIsOfferedOnce) {
    // The JSON is cut off before its closing brace, so it cannot be parsed.
    datatest::WriteFile(SavePath(), "{\"zsNum\": 12");
    engine::Engine e;
    ASSERT_TRUE(DataManager::EnsureCreated());
    EXPECT_FALSE(DataManager::Instance()->TakeDamagedSaveNotice().empty());
    // Taking the notice also clears it, so a second caller gets an empty text.
    EXPECT_TRUE(DataManager::Instance()->TakeDamagedSaveNotice().empty());
    // The damaged text is kept unchanged beside the save, under a numbered name.
    EXPECT_EQ(ReadFile(SavePath() + ".damaged.1"), "{\"zsNum\": 12");
}

TEST_F(DataManagerTest, MadeUnderAMenuObjectOnlyItselfBecomesPersistent) {
    engine::Engine e;
    engine::SceneObject* menu = engine::CreateObject("HomeMenu");
    engine::SceneObject* holder = engine::CreateObject("DataManager", &menu->transform());
    // Adding the component by hand is enough to make it the instance; EnsureCreated is not needed.
    DataManager* dm = holder->AddComponent<DataManager>();
    ASSERT_EQ(DataManager::Instance(), dm);
    EXPECT_EQ(holder->scene(), e.scenes().persistentScene());
    // The holder has to leave its parent, since the menu remains in the active scene while the
    // holder moves to the persistent one.
    EXPECT_EQ(holder->transform().parent(), nullptr);
    EXPECT_EQ(menu->scene(), e.scenes().activeScene()) << "the menu stays in its scene";
}
