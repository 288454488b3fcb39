#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/resources/templates.h"

// STAND-IN until the enemy preview of the enemy subsystem exists: one still figure per enemy
// kind of the level, to the right of the board while the camera looks there. Uses the kind's
// preview template when there is one, else a plain figure drawn with the kind's picture.
// Replace with EnemyPreviewManager.
class StandinEnemyPreview : public engine::Component {
    LW_COMPONENT(StandinEnemyPreview)
public:
    float creatBounds_minX = 24;
    float creatBounds_maxX = 32;
    std::vector<float> creatBounds_Y;
    float offset = 0.1f;
    engine::TemplateRef figureTemplate;  // the plain figure

    void CreatePreviews();
    void DestroyPreviews();
    int shownCount() const;

private:
    std::vector<engine::Handle<engine::SceneObject>> existingPreviewsList;
};
