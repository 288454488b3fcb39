/*
 * Composes the title once at start from the scene title and the selected level, then writes it to
 * its own object.
 */
#include "game/battle/level_title_label.h"

#include "engine/core/scene_object.h"
#include "game/battle/battle_ui.h"
#include "game/data/data_manager.h"

void LevelTitleLabel::Start() {
    std::string title = sceneTitle;
    if (const auto* dm = DataManagement::DataManager::Instance()) {
        // Without a level name the index is used: 3 appends 第3关, while 0 or less appends nothing.
        if (const auto* level = dm->GetSelectedLevelData(); level && !level->name.empty())
            title += "  " + level->name;
        else if (dm->currentLevelIndex > 0)
            title += "  第" + std::to_string(dm->currentLevelIndex) + "关";
    }
    battleui::SetText(&gameObject(), title);
}

LW_REGISTER(LevelTitleLabel) {
    t.Field("sceneTitle", &LevelTitleLabel::sceneTitle);
}
