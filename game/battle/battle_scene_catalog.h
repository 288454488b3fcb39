#pragma once
#include "engine/core/math.h"

// The four adventure battle scenes, one per adventure scene of the level selection.
struct BattleSceneInfo {
    int sceneIndex;         // 1..4, DataManager.currentSceneIndex
    const char* sceneName;  // what the level pages load
    const char* backdrop;   // sprite of the art library
    const char* title;
    bool heightStep;  // the roof has two terrain levels
    engine::Color tileTint;
    engine::Color tileTintDark;
};

inline constexpr const char* kLevelSelectionScene = "GameScene_SL";

inline constexpr BattleSceneInfo kBattleScenes[] = {
    {1, "GameScene_FrontYard", "Backdrop_FrontYard", "前院", false, {1, 1, 1, 0.92f}, {1, 1, 1, 0.92f}},
    {2,
     "GameScene_SideYard",
     "Backdrop_SideYard",
     "侧院",
     false,
     {0.93f, 1, 0.9f, 0.9f},
     {0.93f, 1, 0.9f, 0.9f}},
    {3, "GameScene_Roof", "Backdrop_Roof", "屋顶", true, {1, 0.8f, 0.62f, 0.3f}, {0.8f, 0.55f, 0.45f, 0.38f}},
    {4, "GameScene_Snowfield", "Backdrop_Snowfield", "雪原", false, {1, 1, 1, 0.28f}, {0.8f, 0.9f, 1, 0.36f}},
};

// nullptr outside 1..4.
inline const BattleSceneInfo* BattleSceneByIndex(int sceneIndex) {
    for (const auto& s : kBattleScenes)
        if (s.sceneIndex == sceneIndex) return &s;
    return nullptr;
}
