/*
 * Reads the level resource into a LevelDataConfig: first the shared settings and template names,
 * then the four level lists through one common helper. All of it goes into a local object that
 * replaces the caller's only at the end, so a failure at any level leaves out unchanged.
 */
#include "game/data/level_data_config.h"

#include "game/data/config_reader.h"

namespace LevelDataManagement {
namespace {

using DataManagement::ConfigReader;

// The key also labels the entries in error texts: the fourth entry of level2Data is read as
// "level2Data[3]".
bool ReadLevelList(ConfigReader& top, const char* key, std::vector<LevelData>& out, std::string& error) {
    const engine::Value* list = top.Array(key);
    // Without a list the result depends on the reader: the levels stay empty, and this counts as
    // success as long as top is still ok.
    if (!list) return top.ok();
    out.resize(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        ConfigReader r((*list)[i], std::string(key) + "[" + std::to_string(i) + "]", error);
        LevelData& l = out[i];
        r.String("name", l.name);
        r.Int("id", l.id);
        r.IntArray("ordinaryEnemiesIndex", l.ordinaryEnemiesIndex);
        r.IntArray("specialEnemiesIndex", l.specialEnemiesIndex);
        r.Float("additionalTime", l.additionalTime);
        r.Float("spwanInterval", l.spwanInterval);
        r.Float("totalProgress", l.totalProgress);
        r.Int("isUseZYJT", l.isUseZYJT);
        r.Int("weatherIndex", l.weatherIndex);
        r.Vec2("lightIntensity", l.lightIntensity);
        // An explicit null counts the same as an absent key; the level then keeps its default
        // sceneObjectsData.
        if (const engine::Value* so = r.Find("sceneObjectsData"); so && !so->IsNull()) {
            ConfigReader sr(*so, r.where() + ".sceneObjectsData", error);
            sr.Name("template", l.sceneObjectsData.template_.name);
            if (const engine::Value* positions = sr.Array("spawnPositions")) {
                for (const engine::Value& p : positions->items()) {
                    engine::Vec3 pos;
                    if (!ConfigReader::ReadVec3(p, pos)) {
                        sr.Fail("\"spawnPositions\" holds a value that is not a position");
                        // Leaves only the position loop; the check of sr below turns the failure
                        // into a refusal.
                        break;
                    }
                    l.sceneObjectsData.spawnPositions.push_back(pos);
                }
            }
            if (!sr.ok()) return false;
        }
        if (!r.ok()) return false;
    }
    return true;
}

}  // namespace

// The index starts at 0 while the names start at 1, so 1 gives level2Data. The pointer leads into
// this object, so edits through it change the configuration, and it must not outlive it.
std::vector<LevelData>* LevelDataConfig::LevelList(int sceneIndex) {
    switch (sceneIndex) {
        case 0:
            return &level1Data;
        case 1:
            return &level2Data;
        case 2:
            return &level3Data;
        case 3:
            return &level4Data;
        default:
            return nullptr;
    }
}

bool LevelDataConfig::FromValue(const engine::Value& v, LevelDataConfig& out, std::string& error) {
    ConfigReader top(v, "LevelDataConfig", error);
    if (!top.ok()) return false;
    LevelDataConfig cfg;
    top.Float("startTime", cfg.startTime);
    top.IntArray("spawnEnemiesInWaves", cfg.spawnEnemiesInWaves);
    top.Int("turnWave", cfg.turnWave);
    top.Int("num_LastWaveOfEnemies", cfg.num_LastWaveOfEnemies);
    std::vector<std::string> sceneObjects;
    top.StringArray("sceneObjects", sceneObjects);
    for (std::string& n : sceneObjects)
        cfg.sceneObjects.push_back(engine::TemplateRef{std::move(n)});
    // The shared settings must be in order before any level is read; the chain below then stops at
    // the first list that fails.
    if (!top.ok()) return false;
    if (!ReadLevelList(top, "level1Data", cfg.level1Data, error) ||
        !ReadLevelList(top, "level2Data", cfg.level2Data, error) ||
        !ReadLevelList(top, "level3Data", cfg.level3Data, error) ||
        !ReadLevelList(top, "level4Data", cfg.level4Data, error))
        return false;
    out = std::move(cfg);
    return true;
}

}  // namespace LevelDataManagement
