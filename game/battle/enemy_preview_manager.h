#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/data/enemy_data.h"
#include "game/data/level_data.h"

// During the preparation: one still figure of each enemy entry of the level, scattered over
// the rows to the right of the board.
class EnemyPreviewManager : public engine::Component {
    LW_COMPONENT(EnemyPreviewManager)
public:
    float creatBounds_minX = 29;
    float creatBounds_maxX = 36;
    std::vector<float> creatBounds_Y;
    float offset = 0.1f;

    // From the DataManager's selected level.
    void LoadPreviewTemplates();
    void LoadPreviewTemplates(const LevelDataManagement::LevelData& level,
                              const std::vector<DataManagement::EnemyData*>& enemies);
    void CreatePreviews();
    void DestroyPreviews();
    int shownCount() const { return static_cast<int>(existingPreviewsList.size()); }
    int templateCount() const { return static_cast<int>(previewTemplates.size()); }
    const std::vector<engine::Handle<engine::SceneObject>>& shown() const { return existingPreviewsList; }

    void Awake() override;

private:
    void Add(const std::vector<int>& ids, const std::vector<DataManagement::EnemyData*>& enemies);
    std::vector<engine::Handle<engine::SceneObject>> previewTemplates;
    std::vector<engine::Handle<engine::SceneObject>> existingPreviewsList;
    bool loaded_ = false;
};
