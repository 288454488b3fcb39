#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/resources/templates.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

// The home menu: makes the persistent managers, shows the one-time notices, starts the game,
// opens settings and quits. Esc closes the topmost open panel, and with none open asks
// whether to quit.
class HomeMenuManager : public engine::Component {
    LW_COMPONENT(HomeMenuManager)
public:
    static constexpr const char* kSceneName = "GameScene_Home";
    static constexpr const char* kSceneSelection = "GameScene_SL";

    engine::Handle<engine::SceneObject> updateInfoPanel;
    engine::Handle<engine::SceneObject> comAwardsPanel;
    engine::Handle<engine::Button> getAwardsButton;
    int zsNum = 0;
    int starNum = 0;
    engine::TemplateRef dataManagerTemplate;
    engine::TemplateRef soundManagerTemplate;
    engine::TemplateRef sceneLoadManagerTemplate;
    std::vector<engine::Handle<engine::SceneObject>> sceneObjects;

    // What a finished menu also has: the dimmed layer that carries the notices (shown while
    // either is), the label that names the award, the settings panel, the quit question, and
    // the panels that Esc closes (the last open one first).
    engine::Handle<engine::SceneObject> noticeRoot;
    engine::Handle<engine::Text> awardText;
    engine::Handle<engine::SceneObject> settingsPanel;
    engine::Handle<engine::SceneObject> quitConfirmPanel;
    std::vector<engine::Handle<engine::SceneObject>> backPanels;

    void StartGame();
    void OuitGame();
    void GameSettings();
    void Sure();
    void UpdatePanelDisplay();
    // Esc: one screen back.
    void Back();

    bool noticesShown() const;

    void OnCreate() override;
    void Update() override;

private:
    static void SetShown(const engine::Handle<engine::SceneObject>& h, bool shown);
    static bool Shown(const engine::Handle<engine::SceneObject>& h);
    void ShowAwardAmounts();
};
