/*
 * Turns a click on the button of the same object into calls on GameProgressManager, chosen by the
 * action field. Start registers the click; Perform looks the manager up at click time and does
 * nothing when there is none.
 */
#include "game/battle/battle_button.h"

#include "engine/core/handle.h"
#include "game/battle/battle_links.h"
#include "game/battle/game_progress_manager.h"

void BattleButton::Start() {
    // The listener keeps a handle and tests it at the click, so a click arriving after the
    // component is gone does nothing.
    engine::Handle<BattleButton> self(this);
    battlelink::BindClick(&gameObject(), [self] {
        if (BattleButton* b = self.Get()) b->Perform();
    });
}

void BattleButton::Perform() {
    GameProgressManager* gpm = GameProgressManager::Instance();
    if (!gpm) return;
    switch (action) {
        case Action::Pause:
            gpm->PauseGame();
            break;
        case Action::Continue:
            gpm->ContinueGame();
            break;
        case Action::Restart:
            gpm->RestartGame();
            break;
        case Action::Return:
            gpm->ReturnGameScene(sceneName);
            break;
        // The victory call comes first, before the scene change is requested.
        case Action::VictoryAndReturn:
            gpm->VictoryAndReturn();
            gpm->ReturnGameScene(sceneName);
            break;
        case Action::TimeScale:
            gpm->ToggleTimeScale();
            break;
    }
}

LW_REGISTER(BattleButton) {
    t.Field("action", &BattleButton::action);
    t.Field("sceneName", &BattleButton::sceneName);
    t.Method("Perform", &BattleButton::Perform);
}
