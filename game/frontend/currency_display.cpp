/*
 * Copies both amounts from DataManager into the labels on each update, with no change signal
 * needed. Without the manager the labels keep their last numbers, and an unset label is skipped.
 */
#include "game/frontend/currency_display.h"

#include "engine/ui/text.h"
#include "game/data/data_manager.h"

LW_REGISTER(CurrencyDisplay) {
    t.Field("zsLabel", &CurrencyDisplay::zsLabel);
    t.Field("starLabel", &CurrencyDisplay::starLabel);
}

void CurrencyDisplay::Update() {
    const auto* dm = DataManagement::DataManager::Instance();
    if (!dm) return;
    if (engine::Text* t = zsLabel.Get()) t->SetNumber(dm->GetNumOfZS());
    if (engine::Text* t = starLabel.Get()) t->SetNumber(dm->GetNumOfStar());
}
