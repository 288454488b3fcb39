#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {
class Button;
class HorizontalLayoutGroup;
class Image;
class Light2D;
class RectTransform;
class SceneObject;
class ScrollRect;
}  // namespace engine

// The chapter carousel ("GameScene_SL"): the adventure scenes and the other modes side by
// side in a horizontal scroll view. When the scrolling slows down the carousel snaps to the
// nearest chapter, shows its large picture and introduction, fades the light up and offers
// the open button if the chapter is unlocked.
class SelectGameSceneManager : public engine::Component {
    LW_COMPONENT(SelectGameSceneManager)
public:
    static SelectGameSceneManager* Instance();

    engine::Handle<engine::Light2D> lightSource;
    float minIntensity = 0;
    float maxIntensity = 1;
    float smoothChangeTimer = 0;
    bool isChangeLightIntensity = false;
    std::vector<engine::Handle<engine::SceneObject>> itemShowViews;
    std::vector<engine::Handle<engine::Image>> itemImages;  // child 1 of each is the lock mark
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::RectTransform> contentPanal;
    engine::Handle<engine::RectTransform> sampleListItem;
    engine::Handle<engine::HorizontalLayoutGroup> HLG;
    std::vector<engine::Handle<engine::SceneObject>> itemIntroduction;
    engine::Handle<engine::Button> selectButton;
    std::vector<std::string> scenesName;
    // Per chapter (x, y): open once the unlocked level of adventure scene x (1..4) is at least
    // y. Any other x never opens (the modes still to come).
    std::vector<engine::Vec2> unlockConditions;
    bool isSnapped = false;
    float snapSpeed = 0;  // units per frame
    float snapForce = 500;
    float stopSpeed = 150;
    int currentItemIndex = 0;
    std::string returnSceneName = "GameScene_Home";  // Esc goes back there

    // The chapters every list has an entry for.
    int ChapterCount() const;
    bool IsUnlocked(int index) const;
    float EntryStep() const;  // entry width plus spacing
    // Where the content rests with chapter `index` in the middle.
    float RestPosition(int index) const;
    // The chapter nearest the middle for a content position (halves go to the even index).
    int NearestIndex(float contentX) const;

    void SelectButtonController();
    void LoadSelectLevelScene();
    // One chapter to the left (-1) or right (+1), as a flick would.
    void Nudge(int direction);
    // The arrow buttons: a click and one chapter over.
    void PreviousChapter();
    void NextChapter();
    void ReturnHomeMenu();

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FadeLight(float dt);
    void OnSnapped();
    void Unsnap();
    float ContentX() const;
    void SetContentX(float x);
    void SetPictureScale(int index, float y);

    static engine::Handle<SelectGameSceneManager>& InstanceHandle();
    int nudgeTarget_ = -1;  // the chapter an arrow key asked for, until the carousel rests
};
