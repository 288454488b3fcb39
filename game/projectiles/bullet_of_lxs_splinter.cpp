/*
 * Filters out the one spared target before the standard contact rule; an empty `ignore` lets every
 * contact through.
 */
#include "game/projectiles/bullet_of_lxs_splinter.h"

#include "engine/core/scene_object.h"

namespace BulletManagement {

void BulletOfLXS_Splinter::OnContact(engine::SceneObject& other) {
    if (ignore.Get() == &other) return;
    DirectBullet::OnContact(other);
}

LW_REGISTER(BulletOfLXS_Splinter) {
    t.Base<DirectBullet>();
}

}  // namespace BulletManagement
