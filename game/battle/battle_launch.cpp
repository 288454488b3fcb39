/*
 * Opens a chosen battle without going through the menus, and reports how it stands as JSON.
 * ParseLevel turns text into a scene and level number, and OpenBattle puts those into the data
 * manager, sets the autostart flag and loads the scene. CollectReport reads the live managers
 * through battlelink and can be called at any state of the battle, as missing managers give
 * default values. WriteReport puts that result in a file.
 */
#include "game/battle/battle_launch.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/resources/json.h"
#include "engine/resources/templates.h"
#include "game/battle/battle_links.h"
#include "game/battle/battle_scene_catalog.h"
#include "game/battle/game_progress_manager.h"
#include "game/data/data_manager.h"
#include "game/data/save_file.h"
#include "game/frontend/persistent_managers.h"

namespace battlelaunch {

bool ParseLevel(std::string_view text, int& scene, int& level) {
    // The first dash splits the text, so "3-12" gives 3 and 12, while "-3" and "3-" fail for want
    // of one side.
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 >= text.size()) return false;
    int s = 0, l = 0;
    const char* b = text.data();
    auto a1 = std::from_chars(b, b + dash, s);
    auto a2 = std::from_chars(b + dash + 1, b + text.size(), l);
    // Both numbers must use up their whole side, which rejects "1x-2" and a trailing space.
    // from_chars accepts a minus sign, so "1--2" passes here with a level of -2 and is stopped by
    // the range test below. The results go to the outputs only after that.
    if (a1.ec != std::errc{} || a1.ptr != b + dash || a2.ec != std::errc{} || a2.ptr != b + text.size())
        return false;
    if (s < 1 || s > 4 || l < 1 || l > 99) return false;
    scene = s;
    level = l;
    return true;
}

bool OpenBattle(int scene, int level, bool autostart) {
    engine::Engine* e = engine::Engine::current();
    const BattleSceneInfo* info = BattleSceneByIndex(scene);
    if (!e || !info) {
        engine::Log::Error("there is no adventure scene %d", scene);
        return false;
    }
    if (!DataManagement::DataManager::EnsureCreated())
        engine::Log::Warn("battle %d-%d runs without the player's data", scene, level);
    // The indices are set first, because GetSelectedLevelData takes no arguments and goes by the
    // current selection. When the data is not ready the level cannot be checked, and the battle is
    // loaded all the same.
    if (auto* dm = DataManagement::DataManager::Instance()) {
        dm->currentSceneIndex = scene;
        dm->currentLevelIndex = level;
        if (dm->IsReady() && !dm->GetSelectedLevelData()) {
            engine::Log::Error("there is no level %d-%d", scene, level);
            return false;
        }
    }
    // The persistent managers the home menu would have made on the way here.
    EnsurePersistentManagers();
    // Must be set before the scene loads: OpenCardSelection reads the flag when the new scene
    // opens its card selection.
    battlelink::SetAutoStart(autostart);
    return e->scenes().LoadScene(info->sceneName);
}

engine::Value CollectReport(double wallSeconds) {
    const GameProgressManager* gpm = GameProgressManager::Instance();
    int scene = 0, level = 0;
    if (const auto* dm = DataManagement::DataManager::Instance()) {
        scene = dm->currentSceneIndex;
        level = dm->currentLevelIndex;
    }
    std::vector<int> power;
    battlelink::GeneratorPower(power);
    engine::Value powerList = engine::Value::MakeArray();
    for (int p : power)
        powerList.Append(engine::Value(p));

    engine::Value r = engine::Value::MakeObject();
    r.Set("scene", engine::Value(scene));
    r.Set("level", engine::Value(level));
    r.Set("state", engine::Value(gpm ? gpm->StateLabel() : "preparing"));
    r.Set("frames", engine::Value(static_cast<int64_t>(engine::Time::frameCount())));
    r.Set("game_seconds", engine::Value(engine::Time::time()));
    r.Set("wall_seconds", engine::Value(wallSeconds));
    r.Set("time_scale", engine::Value(static_cast<double>(engine::Time::timeScale())));
    r.Set("money", engine::Value(battlelink::Money()));
    r.Set("power", std::move(powerList));
    r.Set("enemies_alive", engine::Value(battlelink::EnemiesAlive()));
    r.Set("defenders", engine::Value(battlelink::DefendersOnBoard()));
    r.Set("waves_sent", engine::Value(battlelink::WavesSent()));
    // Stars count only once the battle is won; in any other state the report says 0.
    r.Set("stars", engine::Value(gpm && gpm->state() == BattleState::Victory ? gpm->victoryStars() : 0));
    return r;
}

bool WriteReport(const std::string& path, double wallSeconds) {
    const std::string text = engine::WriteJson(CollectReport(wallSeconds), true) + "\n";
    // Whole or not at all: a script reading the report never meets half of one.
    std::string error;
    // The empty path is tested first, so no write is tried and the message below supplies its own
    // reason, as error is still empty.
    if (path.empty() || !DataManagement::SaveFile::WriteAtomically(path, text, error)) {
        engine::Log::Error("battle report: cannot write %s: %s", path.c_str(),
                           path.empty() ? "no file name" : error.c_str());
        return false;
    }
    return true;
}

}  // namespace battlelaunch
