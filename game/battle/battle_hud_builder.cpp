/*
 * Builds the battle interface as a tree of nodes under one canvas and hands the nodes that later
 * code needs back in a BattleHud. BuildBattleHud makes the canvas and the holder nodes, then
 * passes the same hud through the four panel functions, which read the parents from it and store
 * their own nodes in it. Buttons get their behaviour from a BattleButton component, except the
 * speed button, which is handed out as hud.speedButton. The order of calls matters, because a
 * panel function uses hud fields that must already be filled.
 */
#include "game/battle/battle_hud_builder.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/art/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/battle_button.h"
#include "game/battle/battle_scene_catalog.h"
#include "game/battle/battle_ui_nodes.h"
#include "game/battle/level_title_label.h"
#include "game/battle/pop_in.h"
#include "game/battle/victory_stars_view.h"

using engine::SceneObject;
using engine::Vec2;
using namespace battleui;

namespace {

// The level page of this battle's adventure scene, where its return buttons lead.
std::string LevelPage(const BattleHud& hud) {
    // A sceneIndex of 2 gives "GameScene_2". The hud must have its sceneIndex before the failure
    // and victory panels are built, since they store this name in their buttons at once.
    return "GameScene_" + std::to_string(hud.sceneIndex);
}

// The scene name is left empty for actions that BattleButton performs without reading it, such as
// Pause, Continue and Restart.
void Action(SceneObject* button, BattleButton::Action a, const std::string& scene = "") {
    auto* b = button->AddComponent<BattleButton>();
    b->action = a;
    b->sceneName = scene;
}

// Callers add this before the panel content of the same parent, so the veil comes first among the
// children and the content after it.
SceneObject* Dim(engine::Scene& s, SceneObject* parent, engine::Color c) {
    SceneObject* d = Node(s, "Dim", parent, Stretch());
    AddImage(d, "UI_Dim", c);  // takes the clicks, so nothing behind a panel reacts
    return d;
}

void OperationPanel(engine::Scene& s, BattleHud& hud, const BattleSceneInfo& info) {
    // Everything here hangs under handleView, which itself is a child of endGame, so hiding
    // endGame takes the whole operation panel away while the other panels stay.
    SceneObject* hv = hud.handleView;

    // Money, at the left end of the card bar.
    SceneObject* money = Node(s, "MoneyCounter", hv, At({0, 1}, {14, -14}, {150, 60}));
    AddImage(money, "UI_MoneyCounter", {1, 1, 1, 1}, true);
    SceneObject* coin = Node(s, "Coin", money, At({0, 0.5f}, {6, 0}, {48, 48}));
    AddImage(coin, "Money")->raycastTarget = false;
    // Stretched over the counter with 60 taken off its width: 150 - 60 leaves 90 for the number,
    // and the shift of 24 to the right makes room for the coin.
    hud.moneyText = Node(s, "Amount", money, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {24, 0}, {-60, 0}});
    AddText(hud.moneyText, "0", 30, kMiddleCenter, {1, 1, 1, 1}, true, 2);

    // Speed and pause, top right; the speed toggle's children are its two icons.
    SceneObject* speed = Node(s, "TimeScaleButton", hv, At({1, 1}, {-100, -14}, {72, 72}));
    AddImage(speed, "UI_Button_Round");
    speed->AddComponent<engine::Button>();
    // Both icons lie at the same spot with the same size, so one of them has to be inactive at a
    // time. The battle starts with Normal showing and Double switched off.
    SceneObject* normal = Node(s, "Normal", speed, Centre({0, 0}, {46, 46}));
    AddImage(normal, "Icon_Speed1")->raycastTarget = false;
    SceneObject* fast = Node(s, "Double", speed, Centre({0, 0}, {46, 46}));
    AddImage(fast, "Icon_Speed2")->raycastTarget = false;
    fast->SetActive(false);
    hud.speedButton = speed;
    SceneObject* pause = IconButton(s, "PauseButton", hv, At({1, 1}, {-14, -14}, {72, 72}), "Icon_Pause");
    Action(pause, BattleButton::Action::Pause);

    // The level's progress, bottom right.
    SceneObject* title = Node(s, "LevelTitle", hv, At({1, 0}, {-20, 54}, {460, 34}));
    AddText(title, info.title, 24, kMiddleRight, {1, 1, 1, 1}, true, 2);
    // The label component gets the scene title as well as the text node, so it has the plain title
    // to work from whatever the text shows later.
    title->AddComponent<LevelTitleLabel>()->sceneTitle = info.title;
    SceneObject* bar = Node(s, "ProgressBar", hv, At({1, 0}, {-20, 18}, {320, 30}));
    AddImage(bar, "UI_Bar_Back", {1, 1, 1, 1}, true);
    // Stretched over the bar less 8 in both directions: a bar of 320 x 30 holds a fill of 312 x
    // 22, which leaves a rim of 4 on all sides.
    hud.progressFill = Node(s, "Fill", bar, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, -8}});
    auto* fill = AddImage(hud.progressFill, "UI_Bar_Fill", {1, 1, 1, 1});
    fill->imageType = engine::Image::Type::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    // Progress is shown by the filled fraction, not by resizing the node, so the rim keeps its
    // width. It starts empty.
    fill->fillAmount = 0;
    fill->raycastTarget = false;
}

// The pause, failure and victory views are all left active by this builder; showing and hiding
// them is up to the code that receives the hud.
void PausePanel(engine::Scene& s, BattleHud& hud) {
    hud.pauseView = Node(s, "PauseView", hud.canvas, Stretch());
    Dim(s, hud.pauseView, {0, 0, 0, 0.55f});
    SceneObject* panel = Node(s, "Panel", hud.pauseView, Centre({0, 0}, {460, 420}));
    AddImage(panel, "UI_Panel", {1, 1, 1, 1}, true);
    panel->AddComponent<PopIn>();
    SceneObject* title = Node(s, "Title", panel, At({0.5f, 1}, {0, -44}, {400, 60}));
    AddText(title, "游戏暂停", 40, kMiddleCenter, kInk, true);
    Action(LabelButton(s, "ContinueButton", panel, Centre({0, 50}, {320, 70}), "继续游戏"),
           BattleButton::Action::Continue);
    Action(LabelButton(s, "RestartButton", panel, Centre({0, -35}, {320, 70}), "重新开始"),
           BattleButton::Action::Restart);
    // Leaving from the pause panel leads to the level selection scene, whereas the failure and
    // victory buttons lead to the level page of the current adventure scene.
    Action(LabelButton(s, "ReturnButton", panel, Centre({0, -120}, {320, 70}), "返回选关"),
           BattleButton::Action::Return, kLevelSelectionScene);
}

void FailurePanel(engine::Scene& s, BattleHud& hud) {
    hud.failureView = Node(s, "GameFailureView", hud.canvas, Stretch());
    Dim(s, hud.failureView, {0.12f, 0.02f, 0.04f, 0.7f});
    hud.failureText = Node(s, "GameFailureText", hud.failureView, Centre({0, 90}, {760, 220}));
    // The pop-in sits on the text group alone. The buttons are in a sibling group, so the two can
    // be shown at different moments and the buttons do not scale with the text.
    hud.failureText->AddComponent<PopIn>()->fromScale = 0.6f;
    SceneObject* big = Node(s, "Title", hud.failureText, At({0.5f, 1}, {0, 0}, {760, 110}));
    AddText(big, "防线失守了！", 72, kMiddleCenter, {1, 0.55f, 0.45f, 1}, true, 4);
    SceneObject* sub = Node(s, "Detail", hud.failureText, At({0.5f, 0}, {0, 20}, {760, 60}));
    AddText(sub, "所有发电机都停止了运转", 30, kMiddleCenter, {1, 1, 1, 1}, false, 2);
    hud.failureButton = Node(s, "GameFailureButton", hud.failureView, Centre({0, -110}, {700, 90}));
    // Centres at -170 and 170 with a width of 300 put the buttons at -320 to -20 and 20 to 320, a
    // gap of 40 inside the 700 wide group.
    Action(LabelButton(s, "RetryButton", hud.failureButton, Centre({-170, 0}, {300, 76}), "再试一次"),
           BattleButton::Action::Restart);
    Action(LabelButton(s, "ReturnButton", hud.failureButton, Centre({170, 0}, {300, 76}), "返回选关"),
           BattleButton::Action::Return, LevelPage(hud));
}

void VictoryPanel(engine::Scene& s, BattleHud& hud) {
    // The golden decoration sits behind the panel: a warm veil and a large glowing star.
    hud.victoryGold = Node(s, "GV_JSCS", hud.canvas, Stretch());
    AddImage(hud.victoryGold, "UI_Dim", {0.35f, 0.22f, 0.02f, 0.55f});
    SceneObject* glow = Node(s, "Glow", hud.victoryGold, Centre({0, 30}, {700, 700}));
    AddImage(glow, "Icon_Star", {1, 0.88f, 0.4f, 0.22f})->raycastTarget = false;

    hud.victoryView = Node(s, "GameVictoryView", hud.canvas, Centre({0, 0}, {560, 460}));
    AddImage(hud.victoryView, "UI_Panel", {1, 0.96f, 0.85f, 1}, true);
    SceneObject* title = Node(s, "Title", hud.victoryView, At({0.5f, 1}, {0, -40}, {500, 80}));
    AddText(title, "胜利！", 56, kMiddleCenter, kGold, true, 3);
    SceneObject* stars = Node(s, "Stars", hud.victoryView, Centre({0, 40}, {420, 120}));
    for (int i = 0; i < 3; ++i) {
        // For i = 0, 1, 2 the centres are -130, 0 and 130, which leaves 20 between stars 110 wide;
        // the middle one is raised by 14.
        SceneObject* star =
            Node(s, "Star", stars, Centre({(i - 1) * 130.f, i == 1 ? 14.f : 0.f}, {110, 110}));
        AddImage(star, "Icon_StarEmpty")->raycastTarget = false;
    }
    // Added once the three star nodes exist as children, in order from left to right.
    stars->AddComponent<VictoryStarsView>();
    SceneObject* go =
        LabelButton(s, "VictoryButton", hud.victoryView, Centre({0, -140}, {340, 78}), "领取并返回");
    Action(go, BattleButton::Action::VictoryAndReturn, LevelPage(hud));
}

}  // namespace

BattleHud BuildBattleHud(engine::Scene& s, const BattleSceneInfo& info) {
    BattleHud hud;
    // Set before any panel is built, because LevelPage reads it from the hud.
    hud.sceneIndex = info.sceneIndex;
    hud.canvas = Node(s, "Canvas", nullptr, Stretch());
    auto* canvas = hud.canvas->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {1280, 720};
    canvas->matchWidthOrHeight = 0.5f;  // other shapes scale by the mean, so corner-anchored parts stay apart

    hud.endGame = Node(s, "EndGame_YC", hud.canvas, Stretch());
    hud.handleView = Node(s, "HandleView", hud.endGame, Stretch());
    OperationPanel(s, hud, info);
    hud.flow = Node(s, "BattleFlow", hud.canvas, Stretch());
    PausePanel(s, hud);
    FailurePanel(s, hud);
    VictoryPanel(s, hud);
    return hud;
}
