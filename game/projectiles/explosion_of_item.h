#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"

namespace BulletManagement {

// The burst a destroyed enemy item leaves: the burst shows for a second, then the item's
// picture fades out step by step and the object goes back to the pool as it came.
class ExplosionOfItem : public engine::Component {
    LW_COMPONENT(ExplosionOfItem)
public:
    engine::Handle<engine::SceneObject> explosion;  // the burst picture, a child
    float fadeSpeed = 0.01f;                        // opacity lost per physics step

    void OnCreate() override;
    void StartDestroy();
    engine::Routine Fade();

private:
    engine::Handle<engine::SpriteRenderer> spriteRenderer_;
    engine::Color initialColor_;
};

}  // namespace BulletManagement
