#pragma once
#include "engine/resources/templates.h"
#include "game/projectiles/direct_bullet.h"

namespace BulletManagement {

// The bursting needle: a hit releases five splinters in random directions.
class BulletOfLXS_2 : public DirectBullet {
    LW_COMPONENT(BulletOfLXS_2)
public:
    static constexpr int kSplinters = 5;
    engine::TemplateRef smallBulletTemplate;
    void OnContact(engine::SceneObject& other) override;
    void SpawnSmallBullet(engine::SceneObject* hit);
};

}  // namespace BulletManagement
