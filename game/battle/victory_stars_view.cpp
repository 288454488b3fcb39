/*
 * Draws the battle's star rating on the child images each time the view is enabled, with none lit
 * if there is no GameProgressManager.
 */
#include "game/battle/victory_stars_view.h"

#include "engine/core/scene_object.h"
#include "engine/render/art/sprite.h"
#include "engine/ui/image.h"
#include "game/battle/game_progress_manager.h"

void VictoryStarsView::OnEnable() {
    const GameProgressManager* gpm = GameProgressManager::Instance();
    Show(gpm ? gpm->victoryStars() : 0);
}

void VictoryStarsView::Show(int stars) {
    for (int i = 0; i < transform().childCount(); ++i) {
        auto* img = transform().GetChild(i)->gameObject().GetComponent<engine::Image>();
        // A child without an Image still uses up its index, so it would swallow a star.
        if (!img) continue;
        img->SetSprite(i < stars ? "Icon_Star" : "Icon_StarEmpty");
    }
}

LW_REGISTER(VictoryStarsView) {}
