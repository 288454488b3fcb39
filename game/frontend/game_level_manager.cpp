/*
 * Runs a page of levels: the buttons and introductions found under two parent objects are gathered
 * into lists, wired to clicks, filled with text and set to the player's progress. Position i in a
 * list stands for level firstLevelIndex + i, and the three button lists share their positions.
 * OnCreate must gather first, because wiring, texts and progress all walk those lists. After that
 * a level button swaps the introduction on show, a start button records its level number and asks
 * for the target scene, and Update turns the back key into closing an introduction or leaving the
 * page.
 */
#include "game/frontend/game_level_manager.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/data_manager.h"
#include "game/frontend/click_binding.h"
#include "game/frontend/frontend_links.h"
#include "game/frontend/level_description.h"

using DataManagement::DataManager;

LW_REGISTER(GameLevelManager) {
    t.Field("gameLevel", &GameLevelManager::gameLevel);
    t.Field("levelIntroduction", &GameLevelManager::levelIntroduction);
    t.Field("firstLevelIndex", &GameLevelManager::firstLevelIndex);
    t.Field("sceneIndex", &GameLevelManager::sceneIndex);
    t.Field("targetLevelName", &GameLevelManager::targetLevelName);
    t.Field("returnLevelName", &GameLevelManager::returnLevelName);
    t.Field("returnButton", &GameLevelManager::returnButton);
    t.Field("titleLabel", &GameLevelManager::titleLabel);
    t.Field("sceneTitle", &GameLevelManager::sceneTitle);
    t.Method("ReturnGameScene_SL", &GameLevelManager::ReturnGameScene_SL);
    t.Method("CloseIntroductions", &GameLevelManager::CloseIntroductions);
}

namespace {

// A null parent and a missing child both give null, so calls can be nested and their result handed
// to SetShown or SetText without a check in between.
engine::SceneObject* Child(engine::SceneObject* parent, int index) {
    engine::Transform* t = parent ? parent->transform().GetChild(index) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

engine::SceneObject* Named(engine::SceneObject* parent, const char* name) {
    engine::Transform* t = parent ? parent->transform().Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

void SetShown(engine::SceneObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

void SetText(engine::SceneObject* o, const std::string& s) {
    if (auto* text = o ? o->GetComponent<engine::Text>() : nullptr) text->SetText(s);
}

}  // namespace

void GameLevelManager::OnCreate() {
    DataManager* dm = DataManager::Instance();
    // Set before ShowProgress, whose queries for the current level and the stars name no scene
    // themselves.
    if (dm) dm->currentSceneIndex = sceneIndex;
    GatherLists();
    Wire();
    FillTexts();
    ShowProgress();
    frontendlink::SetLoadCompleted();
}

// Clears before filling, so a second call does not double the entries. A button without a mark or
// a lock still adds an empty handle; skipping it would shift the later entries, and ShowProgress
// reads all three lists with one index.
void GameLevelManager::GatherLists() {
    gameLevels.clear();
    levelCompletedMarks.clear();
    gameLevelLocks.clear();
    levelsIntroduction.clear();
    if (engine::SceneObject* parent = gameLevel.Get())
        for (engine::Transform* t : parent->transform().children()) {
            engine::SceneObject* b = &t->gameObject();
            gameLevels.emplace_back(b);
            levelCompletedMarks.emplace_back(Child(b, 1));
            gameLevelLocks.emplace_back(Child(b, 2));
        }
    if (engine::SceneObject* parent = levelIntroduction.Get())
        for (engine::Transform* t : parent->transform().children())
            levelsIntroduction.emplace_back(&t->gameObject());
}

void GameLevelManager::Wire() {
    for (size_t i = 0; i < gameLevels.size(); ++i) {
        engine::SceneObject* b = gameLevels[i].Get();
        // Captured by value: the handler runs long after the loop and needs its own position.
        const int pos = static_cast<int>(i);
        frontendlink::OnClick(b ? b->GetComponent<engine::Button>() : nullptr, this,
                              [pos](GameLevelManager& m) { m.UpdateIntroductionShow(pos); });
    }
    for (size_t i = 0; i < levelsIntroduction.size(); ++i) {
        engine::SceneObject* intro = levelsIntroduction[i].Get();
        // A level number, not a position: with firstLevelIndex 11 the third introduction (i = 2)
        // starts level 13.
        const int level = firstLevelIndex + static_cast<int>(i);
        if (engine::SceneObject* start = Named(intro, "StartButton"))
            frontendlink::OnClick(start->GetComponent<engine::Button>(), this,
                                  [level](GameLevelManager& m) { m.LoadTargetLevel(level); });
        if (engine::SceneObject* close = Named(intro, "CloseButton"))
            frontendlink::OnClick(close->GetComponent<engine::Button>(), this, [](GameLevelManager& m) {
                frontendlink::ClickSound();
                m.CloseIntroductions();
            });
    }
    frontendlink::OnClick(returnButton.Get(), this, [](GameLevelManager& m) { m.ReturnGameScene_SL(); });
}

void GameLevelManager::FillTexts() {
    const DataManager* dm = DataManager::Instance();
    if (engine::Text* t = titleLabel.Get(); t && !sceneTitle.empty()) t->SetText(sceneTitle);
    for (size_t i = 0; i < gameLevels.size(); ++i)
        SetText(Child(gameLevels[i].Get(), 0), std::to_string(firstLevelIndex + static_cast<int>(i)));
    // The heading and the button numbers are already set by now; just the introductions need the
    // data manager.
    if (!dm) return;
    for (size_t i = 0; i < levelsIntroduction.size(); ++i) {
        engine::SceneObject* intro = levelsIntroduction[i].Get();
        const LevelDescription d = DescribeLevel(*dm, sceneIndex, firstLevelIndex + static_cast<int>(i));
        SetText(Named(intro, "Title"), d.title);
        SetText(Named(intro, "Description"), d.body);
    }
}

void GameLevelManager::ShowProgress() {
    const DataManager* dm = DataManager::Instance();
    if (!dm) return;  // the page stays as the scene has it
    const std::vector<int>& stars = dm->GetSelectedLevelsStarNum();
    // The current level as a position on this page. With firstLevelIndex 11 and current level 13,
    // f is 2: positions 0 and 1 are open and marked completed, 2 is open without a mark, the rest
    // are locked. A negative f locks the whole page; an f past the last button opens and marks
    // them all.
    const int f = dm->GetCurrentGameLevel() - firstLevelIndex;

    for (size_t i = 0; i < gameLevels.size(); ++i) {
        const int pos = static_cast<int>(i);
        const bool open = f >= 0 && pos <= f;
        if (engine::SceneObject* b = gameLevels[i].Get())
            if (auto* button = b->GetComponent<engine::Button>()) button->SetInteractable(open);
        SetShown(levelCompletedMarks[i].Get(), open && pos < f);
        SetShown(gameLevelLocks[i].Get(), !open);
        SetShown(Child(gameLevels[i].Get(), 0), open);  // the number gives way to the lock
    }
    for (size_t i = 0; i < levelsIntroduction.size(); ++i) {
        engine::SceneObject* intro = levelsIntroduction[i].Get();
        // Stars are matched by position, and an introduction beyond the end of the list counts as
        // having none. With 2 won, slots 0 and 1 are lit.
        const int won = i < stars.size() ? stars[i] : 0;
        if (engine::SceneObject* slots = Child(intro, kStarSlotsChild)) {
            const int n = slots->transform().childCount();
            for (int j = 0; j < n; ++j)
                SetShown(Child(Child(slots, j), 0), j < won);
        }
        // The page starts with the current level's introduction open; when f lies outside the
        // list, all of them are hidden.
        SetShown(intro, static_cast<int>(i) == f);
    }
}

void GameLevelManager::UpdateIntroductionShow(int index) {
    frontendlink::ClickSound();
    // The click has sounded by now, but a position without an introduction leaves the open one as
    // it is.
    if (index < 0 || index >= static_cast<int>(levelsIntroduction.size())) return;
    for (size_t i = 0; i < levelsIntroduction.size(); ++i)
        SetShown(levelsIntroduction[i].Get(), static_cast<int>(i) == index);
}

void GameLevelManager::LoadTargetLevel(int index) {
    frontendlink::ClickSound();
    // Recorded before the scene change is requested. Without a data manager the change is still
    // requested.
    if (DataManager* dm = DataManager::Instance()) dm->currentLevelIndex = index;
    frontendlink::LoadScene(targetLevelName);
}

void GameLevelManager::ReturnGameScene_SL() {
    frontendlink::ClickSound();
    frontendlink::LoadScene(returnLevelName);
}

// Reads the objects' active flags instead of keeping a record of its own, so it stays right
// whichever method showed or hid an introduction.
int GameLevelManager::OpenIntroduction() const {
    for (size_t i = 0; i < levelsIntroduction.size(); ++i)
        if (const engine::SceneObject* o = levelsIntroduction[i].Get(); o && o->activeSelf())
            return static_cast<int>(i);
    return -1;
}

void GameLevelManager::CloseIntroductions() {
    for (const auto& h : levelsIntroduction)
        SetShown(h.Get(), false);
}

void GameLevelManager::Update() {
    if (!frontendlink::BackPressed()) return;
    // One step for each press: the first closes the open introduction, the next leaves the page.
    if (OpenIntroduction() >= 0) {
        frontendlink::ClickSound();
        CloseIntroductions();
    } else {
        ReturnGameScene_SL();
    }
}
