/*
 * Exercises the home menu from the first visit to quitting: the notices and their award, the
 * panels, the Escape key, the saved record and the managers that outlive the scene. Input goes
 * through FrontWorld, and results are read from DataManager, the visible objects and the recorded
 * sounds. A new save starts with the notices open, so most of the tests confirm them before using
 * the menu. That confirmation changes the currency counts and plays sounds, which is why amounts
 * are noted and sound records cleared at chosen moments.
 */
#include <gtest/gtest.h>

#include "engine/audio/silent_audio_backend.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/key.h"
#include "game/data/data_manager.h"
#include "game/data/player_data_json.h"
#include "game/frontend/home_menu_manager.h"
#include "game/frontend/persistent_managers.h"
#include "game/frontend/scene_load_manager.h"
#include "game/sound/sound_bgm.h"
#include "game/sound/sound_manager.h"
#include "tests/game/frontend/frontend_test_support.h"

using DataManagement::DataManager;
using fetest::FrontWorld;

namespace {

// Looks through the recent log lines for messages about scene data that could not be resolved. The
// first match is reported as a failure with its text, so the cause appears in the test output and
// not just a false expectation.
bool LoggedProblems() {
    for (const std::string& l : engine::Log::RecentLines())
        if (l.find("no object at path") != std::string::npos || l.find("has no field") != std::string::npos ||
            l.find("unknown component") != std::string::npos || l.find("bad value") != std::string::npos ||
            l.find("unknown template") != std::string::npos) {
            ADD_FAILURE() << l;
            return true;
        }
    return false;
}

}  // namespace

TEST(HomeMenu, FirstVisitMakesTheManagersAndShowsBothNotices) {
    FrontWorld w;
    // The log is shared by the process, so lines left by earlier tests are dropped before the
    // scene is loaded.
    engine::Log::ClearRecent();
    w.Open("GameScene_Home");
    EXPECT_FALSE(LoggedProblems());
    DataManager* dm = DataManager::Instance();
    ASSERT_NE(dm, nullptr);
    ASSERT_NE(SoundManager::Instance(), nullptr);
    ASSERT_NE(SceneLoadManager::Instance(), nullptr);
    engine::Scene* persistent = w.e->scenes().persistentScene();
    // The casts give the three managers one common type, which the braced list needs. Belonging to
    // the persistent scene is what lets them live on when the active scene is replaced.
    for (const engine::Component* c : {static_cast<const engine::Component*>(dm),
                                       static_cast<const engine::Component*>(SoundManager::Instance()),
                                       static_cast<const engine::Component*>(SceneLoadManager::Instance())})
        EXPECT_EQ(c->gameObject().scene(), persistent);
    EXPECT_TRUE(SceneLoadManager::Instance()->IsLoadCompleted());
    EXPECT_TRUE(w.Shown("Canvas/Notices/Row/UpdateInfo"));
    EXPECT_TRUE(w.Shown("Canvas/Notices/Row/ComAwards"));
    EXPECT_TRUE(w.Shown("Canvas/Menu"));
    EXPECT_FALSE(w.Shown("Canvas/Collection"));
    EXPECT_EQ(SoundManagement::Sound_BGM::Instance()->PlayingIndex(), 0) << "the menu plays its own music";
}

TEST(HomeMenu, TheAwardIsTakenOnceAndASecondVisitShowsNoNotice) {
    FrontWorld w;
    w.Open("GameScene_Home");
    DataManager* dm = DataManager::Instance();
    // The amounts before the award are kept, so the test depends on the size of the award and not
    // on what a new save starts with.
    const int zs = dm->GetNumOfZS(), stars = dm->GetNumOfStar();
    // Cleared after opening and before the click, so the counts below cover the confirmation
    // alone.
    w.recorder().ClearRecords();
    w.Click("Canvas/Notices/Confirm");
    EXPECT_EQ(dm->GetNumOfZS(), zs + 300);
    EXPECT_EQ(dm->GetNumOfStar(), stars + 5);
    EXPECT_TRUE(dm->playerData.isViewUpdateInfo3);
    EXPECT_TRUE(dm->playerData.isGetComAwards5);
    EXPECT_FALSE(w.Shown("Canvas/Notices"));
    EXPECT_EQ(w.PlaysOf("紫薯拾取"), 1u);
    EXPECT_EQ(w.PlaysOf("按钮点击"), 2u) << "one for the notice, one more once both are done";

    SoundManager* sound = SoundManager::Instance();
    SceneLoadManager* loader = SceneLoadManager::Instance();
    w.Open("GameScene_Home");
    EXPECT_FALSE(w.Shown("Canvas/Notices"));
    EXPECT_FALSE(w.Shown("Canvas/Notices/Row/ComAwards"));
    // The home scene has been loaded a second time, yet the instances must be the same objects: a
    // replaced DataManager would lose progress that is not yet saved.
    EXPECT_EQ(DataManager::Instance(), dm) << "the copies of a later visit remove themselves";
    EXPECT_EQ(SoundManager::Instance(), sound);
    EXPECT_EQ(SceneLoadManager::Instance(), loader);
    EXPECT_EQ(dm->GetNumOfZS(), zs + 300);
}

TEST(HomeMenu, AwardsAreCappedAtTheirLimit) {
    FrontWorld w;
    w.Open("GameScene_Home");
    DataManager* dm = DataManager::Instance();
    // Both values start just below the limit: 999900 + 300 would be 1000200 and 999998 + 5 would
    // be 1000003, so each has to stop at 999999.
    dm->playerData.zsNum = 999900;
    dm->playerData.starNum = 999998;
    w.Click("Canvas/Notices/Confirm");
    EXPECT_EQ(dm->GetNumOfZS(), 999999);
    EXPECT_EQ(dm->GetNumOfStar(), 999999);
}

TEST(HomeMenu, StartGoesToTheChapterCarouselThroughTheLoader) {
    FrontWorld w;
    w.Open("GameScene_Home");
    w.Click("Canvas/Notices/Confirm");
    w.Click("Canvas/Menu/Start");
    // The change is still under way at this point, unlike with FrontWorld::Open, so frames must be
    // run before the active scene is checked.
    EXPECT_TRUE(SceneLoadManager::Instance()->isLoading());
    EXPECT_TRUE(w.WaitForSceneChange());
    EXPECT_EQ(w.ActiveScene(), "GameScene_SL");
    EXPECT_TRUE(SceneLoadManager::Instance()->IsLoadCompleted());
}

TEST(HomeMenu, EscClosesTheTopPanelThenAsksBeforeQuitting) {
    FrontWorld w;
    w.Open("GameScene_Home");
    w.Press(engine::Key::Escape);
    EXPECT_FALSE(w.Shown("Canvas/Notices")) << "back on the notices confirms them";
    EXPECT_TRUE(DataManager::Instance()->playerData.isGetComAwards5);

    w.Click("Canvas/Menu/CollectionButton");
    EXPECT_TRUE(w.Shown("Canvas/Collection"));
    w.Press(engine::Key::Escape);
    EXPECT_FALSE(w.Shown("Canvas/Collection"));
    // With no panel left open, the same key now brings up the question instead of closing
    // something.
    w.Press(engine::Key::Escape);
    EXPECT_TRUE(w.Shown("Canvas/QuitConfirm"));
    w.Click("Canvas/QuitConfirm/Panel/Stay");
    EXPECT_FALSE(w.Shown("Canvas/QuitConfirm"));
    EXPECT_FALSE(engine::Application::quitRequested());
    // The first press opens the question again and the second closes it, so Escape by itself does
    // not confirm quitting.
    w.Press(engine::Key::Escape);
    w.Press(engine::Key::Escape);
    EXPECT_FALSE(w.Shown("Canvas/QuitConfirm"));
}

TEST(HomeMenu, SettingsOpensAPanelThatCloses) {
    FrontWorld w;
    w.Open("GameScene_Home");
    w.Click("Canvas/Notices/Confirm");
    w.recorder().ClearRecords();
    w.Click("Canvas/Menu/SettingsButton");
    EXPECT_TRUE(w.Shown("Canvas/Settings"));
    w.Click("Canvas/Settings/Panel/Close");
    EXPECT_FALSE(w.Shown("Canvas/Settings"));
    // One click sound for opening and one for closing; the sounds of the notices were cleared
    // above.
    EXPECT_EQ(w.PlaysOf("按钮点击"), 2u);
}

TEST(HomeMenu, QuitSavesTheRecordAndEndsTheProgram) {
    FrontWorld w;
    w.Open("GameScene_Home");
    w.Click("Canvas/Notices/Confirm");
    w.Click("Canvas/Menu/QuitButton");
    EXPECT_TRUE(engine::Application::quitRequested());
    // The path lies in the temporary folder of this FrontWorld, so the file found there was
    // written during this test.
    const std::string path = DataManager::PathCombine(DataManager::filePath);
    ASSERT_TRUE(fetest::FileExists(path));
    DataManagement::PlayerData saved;
    // The record is read back through the game's own parser, which checks that what was written
    // can be loaded again and not merely that a file exists.
    ASSERT_EQ(DataManagement::PlayerDataJson::Parse(fetest::ReadFile(path), saved).status,
              DataManagement::PlayerDataJson::Status::Ok);
    EXPECT_TRUE(saved.isGetComAwards5);
    EXPECT_EQ(saved.zsNum, DataManager::Instance()->GetNumOfZS());
}

TEST(PersistentManagers, AStartWithoutTheHomeMenuMakesEachOnce) {
    FrontWorld w;
    // Run before any scene is opened, as when the program starts somewhere other than the home
    // menu.
    ASSERT_TRUE(EnsurePersistentManagers());
    DataManager* dm = DataManager::Instance();
    SoundManager* sm = SoundManager::Instance();
    SceneLoadManager* lm = SceneLoadManager::Instance();
    ASSERT_TRUE(dm && sm && lm);
    // A second call must succeed and leave the existing managers alone. The home scene opened next
    // brings its own copies, and these must give way to the instances made here.
    EXPECT_TRUE(EnsurePersistentManagers());
    w.Open("GameScene_Home");
    EXPECT_EQ(DataManager::Instance(), dm);
    EXPECT_EQ(SoundManager::Instance(), sm);
    EXPECT_EQ(SceneLoadManager::Instance(), lm);
}
