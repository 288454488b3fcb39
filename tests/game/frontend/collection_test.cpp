/*
 * Checks that the collection panel of the home menu agrees with the data held by DataManager.
 * Entries are matched to data by position: characters by their index in the card list, enemies by
 * id minus one. The tests compare locks and picture colours with the unlock flags, change the data
 * while the panel is closed, and look again after the panel or the scene has been opened.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "game/data/data_manager.h"
#include "game/frontend/character_map_manager.h"
#include "tests/game/frontend/frontend_test_support.h"

using DataManagement::DataManager;
using fetest::FrontWorld;

namespace {

// Returns null when the page or the child is not found. The page is looked up in the active scene
// each time, so the result should not be kept across a scene load.
engine::SceneObject* Entry(FrontWorld& w, const char* page, int i) {
    engine::SceneObject* c = w.Find(std::string("Canvas/Collection/Panel/Pages/") + page);
    engine::Transform* t = c ? c->transform().GetChild(i) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

engine::Color PictureColor(engine::SceneObject* entry) {
    return entry->transform().GetChild(0)->gameObject().GetComponent<engine::Image>()->color;
}

bool LockShown(engine::SceneObject* entry) {
    // Child 0 of an entry is the picture and child 1 the lock; both helpers rely on that order.
    return entry->transform().GetChild(1)->gameObject().activeSelf();
}

}  // namespace

TEST(Collection, OneEntryPerCardWithLocksOnTheLockedOnes) {
    FrontWorld w;
    w.Open("GameScene_Home");
    w.Click("Canvas/Notices/Confirm");
    const DataManager* dm = DataManager::Instance();
    const auto cards = dm->GetCharactersData();
    const auto props = dm->GetPropsData();
    ASSERT_FALSE(cards.empty());
    EXPECT_EQ(w.Find("Canvas/Collection/Panel/Pages/Characters")->transform().childCount(),
              static_cast<int>(cards.size()));
    EXPECT_EQ(w.Find("Canvas/Collection/Panel/Pages/Props")->transform().childCount(),
              static_cast<int>(props.size()));

    w.Click("Canvas/Menu/CollectionButton");
    for (size_t i = 0; i < cards.size(); ++i) {
        engine::SceneObject* e = Entry(w, "Characters", static_cast<int>(i));
        EXPECT_EQ(LockShown(e), !cards[i]->isUnLock) << cards[i]->name;
        EXPECT_EQ(PictureColor(e), cards[i]->isUnLock ? CharacterMapManager::kUnlockedColor
                                                      : CharacterMapManager::kLockedColor);
    }
}

TEST(Collection, OpeningThePanelShowsUnlocksMadeSince) {
    FrontWorld w;
    w.Open("GameScene_Home");
    w.Click("Canvas/Notices/Confirm");
    DataManager* dm = DataManager::Instance();
    const auto locked = dm->GetLockedCharactersData();
    ASSERT_FALSE(locked.empty());
    const int id = locked.front()->id;
    // The unlock is made after the home scene has set itself up and while the panel is closed, so
    // the lock can go only if opening the panel refreshes the entries.
    dm->UpdateTargetCharacterCardUnLock(id, true);
    w.Click("Canvas/Menu/CollectionButton");
    const auto cards = dm->GetCharactersData();
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i]->id == id) {
            EXPECT_FALSE(LockShown(Entry(w, "Characters", static_cast<int>(i))));
        }
    }
}

TEST(Collection, EnemiesShowOnceTheirSceneIsReached) {
    FrontWorld w;
    w.Open("GameScene_Home");
    DataManager* dm = DataManager::Instance();
    // activeSelf is read because the panel is closed here: activeInHierarchy would be false for an
    // entry whatever its own state.
    auto shownFor = [&](int id) { return Entry(w, "Enemies", id - 1)->activeSelf(); };
    auto check = [&](const int(&reached)[4]) {
        for (const auto* e : dm->GetEnemyDataList()) {
            const int x = e->firstLevelIndex.x, y = e->firstLevelIndex.y;
            // x is the scene counted from 1 and y the day in it. An enemy first met at {2, 3}
            // shows once reached[1] is 3 or more; an x outside 1 to 4 is expected to stay hidden,
            // and testing it first keeps the array index in range.
            const bool expected = x >= 1 && x <= 4 && reached[x - 1] >= y;
            EXPECT_EQ(shownFor(e->id), expected) << e->name;
        }
    };
    check({1, 1, 1, 1});  // a new player has met the first enemy of every scene
    EXPECT_FALSE(shownFor(3)) << "铁桶魔丁 comes on day 3";
    dm->playerData.gameLevel = {11, 3, 1, 1};
    // The enemy entries are checked against the new progress only after the home scene has been
    // loaded again.
    w.Open("GameScene_Home");
    check({11, 3, 1, 1});
    EXPECT_TRUE(shownFor(3));
}
