#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

// One level page: the ten level buttons of an adventure scene with their locks and completion
// marks, and the introductions with the stars won. A level button opens its introduction; the
// introduction's start button opens the battle.
//
// Each button's child 1 is its completion mark and child 2 its lock; child 0, a text, shows
// the level number. Child 4 of each introduction holds the star slots (child 0 of a slot is
// the lit star); its children "Title" and "Description" (texts), "StartButton" and
// "CloseButton" (buttons) are filled and wired when present.
class GameLevelManager : public engine::Component {
    LW_COMPONENT(GameLevelManager)
public:
    static constexpr int kStarSlotsChild = 4;

    engine::Handle<engine::SceneObject> gameLevel;
    engine::Handle<engine::SceneObject> levelIntroduction;
    int firstLevelIndex = 1;
    int sceneIndex = 1;
    std::string targetLevelName;
    std::string returnLevelName = "GameScene_SL";
    engine::Handle<engine::Button> returnButton;
    engine::Handle<engine::Text> titleLabel;
    std::string sceneTitle;  // the page's heading, e.g. "前院篇"

    std::vector<engine::Handle<engine::SceneObject>> gameLevels;
    std::vector<engine::Handle<engine::SceneObject>> levelCompletedMarks;
    std::vector<engine::Handle<engine::SceneObject>> gameLevelLocks;
    std::vector<engine::Handle<engine::SceneObject>> levelsIntroduction;

    // 0-based position of the introduction to show (the level button's handler).
    void UpdateIntroductionShow(int index);
    // The 1-based level number (the introduction's start button).
    void LoadTargetLevel(int index);
    void ReturnGameScene_SL();
    // The introduction open now, or -1.
    int OpenIntroduction() const;
    void CloseIntroductions();

    void OnCreate() override;
    void Update() override;

private:
    void GatherLists();
    void ShowProgress();
    void FillTexts();
    void Wire();
};
