/*
 * Turns the enemy resource into a list of records and finds one by its place in the list or by the
 * ID stored in it. The two agree only when the IDs run 1, 2, 3 in list order, which CheckIds tests
 * and FromValue does not. ByPosition returns pointers into enemyDataList, so resizing the list can
 * invalidate them.
 */
#include "game/data/enemy_data_config.h"

#include <unordered_set>

#include "engine/core/log.h"
#include "game/data/config_reader.h"

namespace DataManagement {

EnemyData* EnemyDataConfig::ByPosition(int id) {
    // ID 1 is element 0; with 5 enemies, 0 and 6 both give null.
    if (id < 1 || static_cast<size_t>(id) > enemyDataList.size()) return nullptr;
    return &enemyDataList[static_cast<size_t>(id) - 1];
}

IdMap<EnemyData> EnemyDataConfig::GetEnemiesDataDic() {
    IdMap<EnemyData> map;
    for (EnemyData& e : enemyDataList)
        if (!map.Add(e.id, &e))
            engine::Log::Error("enemy resource: enemy ID %d appears more than once; the first record is used",
                               e.id);
    return map;
}

std::vector<std::string> EnemyDataConfig::CheckIds() const {
    std::vector<std::string> problems;
    std::unordered_set<int> seen;
    for (size_t i = 0; i < enemyDataList.size(); ++i) {
        int id = enemyDataList[i].id;
        // The two checks are independent: IDs 1, 2, 2 give two problems for the last record, a
        // repeat and an expected 3.
        if (!seen.insert(id).second)
            problems.push_back("enemy ID " + std::to_string(id) + " appears more than once");
        if (id != static_cast<int>(i) + 1)
            problems.push_back("enemy at position " + std::to_string(i) + " has ID " + std::to_string(id) +
                               ", expected " + std::to_string(i + 1));
    }
    return problems;
}

bool EnemyDataConfig::FromValue(const engine::Value& v, EnemyDataConfig& out, std::string& error) {
    ConfigReader top(v, "EnemyDataConfig", error);
    if (!top.ok()) return false;
    EnemyDataConfig cfg;
    if (const engine::Value* list = top.Array("enemyDataList")) {
        cfg.enemyDataList.resize(list->size());
        for (size_t i = 0; i < list->size(); ++i) {
            ConfigReader r((*list)[i], "enemyDataList[" + std::to_string(i) + "]", error);
            EnemyData& e = cfg.enemyDataList[i];
            r.String("name", e.name);
            r.Int("id", e.id);
            r.Name("priview", e.priview.name);
            r.Name("template", e.template_.name);
            r.Vector2("firstLevelIndex", e.firstLevelIndex);
            if (!r.ok()) return false;
        }
    }
    // Covers a failure of the top reader itself, which the checks on single records do not test.
    if (!top.ok()) return false;
    out = std::move(cfg);
    return true;
}

}  // namespace DataManagement
