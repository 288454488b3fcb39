/*
 * Sets up the home menu and answers its buttons and the back key. OnCreate makes the managers from
 * their templates first, since the notices depend on flags in the data manager's player record.
 * Those flags decide which notices show; Sure sets them, pays out the award and hides the notices,
 * so a notice once confirmed does not return while the record keeps them. Back works through
 * whatever is open, one layer for each press, and ends at the quit question.
 */
#include "game/frontend/home_menu_manager.h"

#include <string>

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/data_manager.h"
#include "game/frontend/click_binding.h"
#include "game/frontend/frontend_links.h"

using DataManagement::DataManager;

LW_REGISTER(HomeMenuManager) {
    t.Field("updateInfoPanel", &HomeMenuManager::updateInfoPanel);
    t.Field("comAwardsPanel", &HomeMenuManager::comAwardsPanel);
    t.Field("getAwardsButton", &HomeMenuManager::getAwardsButton);
    t.Field("zsNum", &HomeMenuManager::zsNum);
    t.Field("starNum", &HomeMenuManager::starNum);
    t.Field("dataManagerTemplate", &HomeMenuManager::dataManagerTemplate);
    t.Field("soundManagerTemplate", &HomeMenuManager::soundManagerTemplate);
    t.Field("sceneLoadManagerTemplate", &HomeMenuManager::sceneLoadManagerTemplate);
    t.Field("sceneObjects", &HomeMenuManager::sceneObjects);
    t.Field("noticeRoot", &HomeMenuManager::noticeRoot);
    t.Field("awardText", &HomeMenuManager::awardText);
    t.Field("settingsPanel", &HomeMenuManager::settingsPanel);
    t.Field("quitConfirmPanel", &HomeMenuManager::quitConfirmPanel);
    t.Field("backPanels", &HomeMenuManager::backPanels);
    t.Method("StartGame", &HomeMenuManager::StartGame);
    t.Method("OuitGame", &HomeMenuManager::OuitGame);
    t.Method("GameSettings", &HomeMenuManager::GameSettings);
    t.Method("Sure", &HomeMenuManager::Sure);
    t.Method("UpdatePanelDisplay", &HomeMenuManager::UpdatePanelDisplay);
    t.Method("Back", &HomeMenuManager::Back);
}

void HomeMenuManager::SetShown(const engine::Handle<engine::SceneObject>& h, bool shown) {
    if (engine::SceneObject* o = h.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

bool HomeMenuManager::Shown(const engine::Handle<engine::SceneObject>& h) {
    const engine::SceneObject* o = h.Get();
    return o && o->activeSelf();
}

void HomeMenuManager::OnCreate() {
    // These objects stay hidden until the managers exist and the panels are set, and are shown
    // again as the last step; showing them earlier would let them run before the managers are
    // there.
    for (const auto& h : sceneObjects)
        SetShown(h, false);
    // The persistent managers: the first visit keeps them, later copies remove themselves.
    for (const engine::TemplateRef* t :
         {&dataManagerTemplate, &soundManagerTemplate, &sceneLoadManagerTemplate})
        if (const engine::SceneObject* proto = t->Get()) engine::Instantiate(*proto, engine::Vec3{0, 0, 0});
    frontendlink::SetLoadCompleted();
    frontendlink::OnClick(getAwardsButton.Get(), this, [](HomeMenuManager& m) { m.Sure(); });
    ShowAwardAmounts();
    // Must follow the instantiation above: it looks up the data manager, and finding none it hides
    // both notices.
    UpdatePanelDisplay();
    for (const auto& h : sceneObjects)
        SetShown(h, true);
}

void HomeMenuManager::ShowAwardAmounts() {
    engine::Text* label = awardText.Get();
    if (!label) return;
    std::string s = "紫薯 ×" + std::to_string(zsNum) + "    星星 ×" + std::to_string(starNum);
    label->SetText(s);
}

// A notice is due while its flag in the player record is still false. The shared root follows
// either one, so it goes only when both are done.
void HomeMenuManager::UpdatePanelDisplay() {
    const DataManager* dm = DataManager::Instance();
    const bool update = dm && !dm->playerData.isViewUpdateInfo3;
    const bool award = dm && !dm->playerData.isGetComAwards5;
    SetShown(updateInfoPanel, update);
    SetShown(comAwardsPanel, award);
    SetShown(noticeRoot, update || award);
}

bool HomeMenuManager::noticesShown() const {
    return Shown(updateInfoPanel) || Shown(comAwardsPanel);
}

// Confirms both notices at once, whichever is on show. Each flag is tested before its block and
// set inside it, so a second call pays nothing more.
void HomeMenuManager::Sure() {
    if (DataManager* dm = DataManager::Instance()) {
        auto& record = dm->playerData;
        if (!record.isViewUpdateInfo3) {
            frontendlink::ClickSound();
            record.isViewUpdateInfo3 = true;
        }
        if (!record.isGetComAwards5) {
            frontendlink::ZiShuSound();
            // The amounts are the same fields that ShowAwardAmounts prints, so the label and the
            // payment agree as long as neither field changes after OnCreate.
            dm->UpdateNumOfZS(zsNum, true);
            dm->UpdateNumOfStar(starNum, true);
            record.isGetComAwards5 = true;
        }
        if (record.isViewUpdateInfo3 && record.isGetComAwards5) frontendlink::ClickSound();
    }
    // Outside the data manager test, so the panels close even when there is no record to update.
    SetShown(updateInfoPanel, false);
    SetShown(comAwardsPanel, false);
    SetShown(noticeRoot, false);
}

void HomeMenuManager::StartGame() {
    frontendlink::ClickSound();
    frontendlink::LoadScene(kSceneSelection);
}

void HomeMenuManager::OuitGame() {
    frontendlink::ClickSound();
    // The player data is saved before the application is told to quit; without a data manager it
    // just quits.
    if (DataManager* dm = DataManager::Instance())
        dm->SavePlayerData(dm->playerData, DataManager::PathCombine(DataManager::filePath));
    engine::Application::Quit();
}

void HomeMenuManager::GameSettings() {
    frontendlink::ClickSound();
    SetShown(settingsPanel, true);
}

void HomeMenuManager::Back() {
    // Notices come first and go through Sure, so leaving them with the back key also collects the
    // award.
    if (noticesShown()) {
        Sure();
        return;
    }
    // Walks from the end of the list and stops at the first open panel. If entries 0 and 2 are
    // open, this press closes 2 and the next closes 0.
    for (auto it = backPanels.rbegin(); it != backPanels.rend(); ++it)
        if (Shown(*it)) {
            frontendlink::ClickSound();
            SetShown(*it, false);
            return;
        }
    // A second press withdraws the quit question; it does not confirm it.
    if (Shown(quitConfirmPanel)) {
        frontendlink::ClickSound();
        SetShown(quitConfirmPanel, false);
        return;
    }
    // Reached when nothing is open. A menu without a quit panel ignores the press.
    if (quitConfirmPanel) {
        frontendlink::ClickSound();
        SetShown(quitConfirmPanel, true);
    }
}

void HomeMenuManager::Update() {
    if (frontendlink::BackPressed()) Back();
}
