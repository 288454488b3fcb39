/*
 * Builds the board objects that go with the adventure levels: each table has ten entries, and
 * entry i belongs to day i + 1 of its scene. The tables pair a template taken from the
 * sceneObjects list with a set of positions, drawn mostly from a few shared layouts. The overloads
 * without arguments fetch that list from the level resource and pass it on to the ones that do the
 * work.
 */
#include "game/data/initialize_scene_objects_data.h"

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/data/level_data_config.h"

namespace LevelDataManagement {
namespace {

using engine::Vec3;
using Positions = std::vector<Vec3>;

// Board rows, top to bottom.
constexpr float kRow1 = 6.75f, kRow2 = 3.75f, kRow3 = 0.75f, kRow4 = -2.25f, kRow5 = -5.25f, kRow6 = -8.25f;

// An index past the end is logged and gives an empty reference, so a table still comes out with
// ten entries and later days do not shift.
engine::TemplateRef TemplateAt(const std::vector<engine::TemplateRef>& sceneObjects, size_t index) {
    if (index < sceneObjects.size()) return sceneObjects[index];
    engine::Log::Error("level resource: board-object template %zu is missing; its levels place nothing",
                       index);
    return {};
}

// Holds the place of a level without objects; leaving the entry out would move the following days
// up by one.
SceneObjectsData None() {
    return SceneObjectsData();
}

// The recurring layouts of template 0.
Positions FirstColumn() {
    // One object in each row, all at x 2.5. The x values of the layouts are 3 apart, like the
    // rows.
    return {Vec3(2.5f, kRow1), Vec3(2.5f, kRow2), Vec3(2.5f, kRow3),
            Vec3(2.5f, kRow4), Vec3(2.5f, kRow5), Vec3(2.5f, kRow6)};
}
// x runs 11.5, 8.5, 5.5 and back again, so the lower three rows mirror the upper three.
Positions Chevron() {
    return {Vec3(11.5f, kRow1), Vec3(8.5f, kRow2), Vec3(5.5f, kRow3),
            Vec3(5.5f, kRow4),  Vec3(8.5f, kRow5), Vec3(11.5f, kRow6)};
}
Positions Zigzag() {
    return {Vec3(2.5f, kRow1), Vec3(-0.5f, kRow2), Vec3(5.5f, kRow3),
            Vec3(5.5f, kRow4), Vec3(-0.5f, kRow5), Vec3(2.5f, kRow6)};
}
// Differs from FirstColumn only in the top and bottom rows, which move from 2.5 to 5.5.
Positions Bracket() {
    return {Vec3(5.5f, kRow1), Vec3(2.5f, kRow2), Vec3(2.5f, kRow3),
            Vec3(2.5f, kRow4), Vec3(2.5f, kRow5), Vec3(5.5f, kRow6)};
}

// Returns a copy of the list. A failed load gives an empty one, which TemplateAt then reports as a
// missing template.
std::vector<engine::TemplateRef> LoadedSceneObjects() {
    auto* cfg = engine::Resources::Load<LevelDataConfig>("DataConfig/LevelDataConfig");
    if (!cfg) return {};
    return cfg->sceneObjects;
}

}  // namespace

std::vector<SceneObjectsData> InitializeSceneObjectsData::InitializeSOD_Level1(
    const std::vector<engine::TemplateRef>& sceneObjects) {
    engine::TemplateRef t0 = TemplateAt(sceneObjects, 0);
    std::vector<SceneObjectsData> l;
    l.reserve(10);
    for (int i = 0; i < 5; ++i)
        l.push_back(None());
    l.emplace_back(t0, FirstColumn());
    l.emplace_back(t0, Chevron());
    // Four objects only: rows 2 and 5 stay free.
    l.emplace_back(t0, Positions{Vec3(2.5f, kRow1), Vec3(5.5f, kRow3), Vec3(5.5f, kRow4), Vec3(2.5f, kRow6)});
    l.emplace_back(t0, Bracket());
    l.emplace_back(t0, Zigzag());
    return l;
}

std::vector<SceneObjectsData> InitializeSceneObjectsData::InitializeSOD_Level2(
    const std::vector<engine::TemplateRef>& sceneObjects) {
    engine::TemplateRef t0 = TemplateAt(sceneObjects, 0);
    std::vector<SceneObjectsData> l;
    l.reserve(10);
    l.push_back(None());
    l.push_back(None());
    l.emplace_back(t0, Positions{Vec3(8.5f, kRow2), Vec3(5.5f, kRow3), Vec3(5.5f, kRow4), Vec3(8.5f, kRow5)});
    l.push_back(None());
    l.push_back(None());
    l.push_back(None());
    l.emplace_back(t0, FirstColumn());
    l.emplace_back(t0, Zigzag());
    l.push_back(None());
    l.push_back(None());
    return l;
}

// The storm entries, days 4, 5, 6, 9 and 10, are the days to which InitializeLevel3 gives weather
// 3; a change in one table needs the same change in the other.
std::vector<SceneObjectsData> InitializeSceneObjectsData::InitializeSOD_Level3(
    const std::vector<engine::TemplateRef>& sceneObjects) {
    engine::TemplateRef t1 = TemplateAt(sceneObjects, 1);
    // The storm object covers the whole board from the origin, not a cell.
    auto storm = [&] { return SceneObjectsData(t1, Positions{Vec3(0, 0, 0)}); };
    std::vector<SceneObjectsData> l;
    l.reserve(10);
    l.push_back(None());
    l.push_back(None());
    l.push_back(None());
    l.push_back(storm());
    l.push_back(storm());
    l.push_back(storm());
    l.push_back(None());
    l.push_back(None());
    l.push_back(storm());
    l.push_back(storm());
    return l;
}

// Objects stand on days 2, 4 and 6; the closing loop fills days 7 to 10 with empty entries.
std::vector<SceneObjectsData> InitializeSceneObjectsData::InitializeSOD_Level4(
    const std::vector<engine::TemplateRef>& sceneObjects) {
    engine::TemplateRef t0 = TemplateAt(sceneObjects, 0);
    std::vector<SceneObjectsData> l;
    l.reserve(10);
    l.push_back(None());
    l.emplace_back(t0, Zigzag());
    l.push_back(None());
    l.emplace_back(t0, Chevron());
    l.push_back(None());
    l.emplace_back(t0, Bracket());
    for (int i = 0; i < 4; ++i)
        l.push_back(None());
    return l;
}

// Asks Resources for the configuration on each call; a caller that already holds the template list
// can use the other overload, which does not touch Resources.
std::vector<SceneObjectsData> InitializeSceneObjectsData::InitializeSOD_Level1() {
    return InitializeSOD_Level1(LoadedSceneObjects());
}
std::vector<SceneObjectsData> InitializeSceneObjectsData::InitializeSOD_Level2() {
    return InitializeSOD_Level2(LoadedSceneObjects());
}
std::vector<SceneObjectsData> InitializeSceneObjectsData::InitializeSOD_Level3() {
    return InitializeSOD_Level3(LoadedSceneObjects());
}
std::vector<SceneObjectsData> InitializeSceneObjectsData::InitializeSOD_Level4() {
    return InitializeSOD_Level4(LoadedSceneObjects());
}

}  // namespace LevelDataManagement
