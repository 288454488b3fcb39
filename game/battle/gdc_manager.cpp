/*
 * Handles what enters and leaves the trigger of a height step. Entry finds the side by comparing x
 * with the stored centre, then moves units across or stops bullets, chosen by tag and by the parts
 * battlelink finds. Exit gives an enemy the level index of the side it ends on. The physics
 * callbacks only forward to ObjectEntered and ObjectLeft.
 */
#include "game/battle/gdc_manager.h"

#include "engine/core/scene_object.h"
#include "game/battle/battle_links.h"

void GDCManager::OnCreate() {
    // Read once, so moving this object later does not move the dividing line.
    colliderCenter = transform().position().xy();
}

bool GDCManager::StopsFrom(bool fromLeft, int dsIndex) const {
    // Compares with the far side's index: from the left with rightDSIndex 2, a bullet of index 1
    // is stopped and one of index 2 passes.
    return fromLeft ? dsIndex < rightDSIndex : dsIndex < leftDSIndex;
}

void GDCManager::ObjectEntered(engine::SceneObject& obj) {
    const engine::Vec3 p = obj.transform().position();
    const float c = colliderCenter.x;
    // Exactly on the centre there is no side to cross from, so nothing happens.
    if (p.x == c) return;
    const bool fromLeft = p.x < c;
    const engine::Vec3 target = fromLeft ? engine::Vec3{p.x + width, p.y + leftHeightOffset, p.z}
                                         : engine::Vec3{p.x - width, p.y + rightHeightOffset, p.z};
    const bool characterTag = obj.CompareTag("Character");
    if (characterTag) battlelink::MoveDefenderTo(obj, target);
    // The enemy part is tested as well as the tag, because an object tagged Character may carry
    // one.
    if ((characterTag || obj.CompareTag("Enemy")) && battlelink::HasEnemy(obj))
        battlelink::MoveEnemyTo(obj, target);
    if (obj.CompareTag("BulletOfCharacter")) {
        int ds = 0;
        if (battlelink::StoppableBulletDSIndex(obj, ds) && StopsFrom(fromLeft, ds))
            battlelink::DestroyStoppableBullet(obj);
        if (battlelink::HasDefender(obj)) battlelink::MoveDefenderTo(obj, target);
    }
    if (obj.CompareTag("BulletOfEnemy")) {
        int ds = 0;
        if (battlelink::EnemyBulletDSIndex(obj, ds) && StopsFrom(fromLeft, ds))
            battlelink::DestroyEnemyBullet(obj);
    }
}

void GDCManager::ObjectLeft(engine::SceneObject& obj) {
    if (!obj.CompareTag("Enemy") || !battlelink::HasEnemy(obj)) return;
    // An enemy exactly on the centre keeps the index it had.
    const float x = obj.transform().position().x;
    const float c = colliderCenter.x;
    if (x < c)
        battlelink::SetEnemyDSIndex(obj, leftDSIndex);
    else if (x > c)
        battlelink::SetEnemyDSIndex(obj, rightDSIndex);
}

void GDCManager::OnTriggerEnter2D(engine::Collider2D& other) {
    ObjectEntered(other.gameObject());
}

void GDCManager::OnTriggerExit2D(engine::Collider2D& other) {
    ObjectLeft(other.gameObject());
}

LW_REGISTER(GDCManager) {
    t.Field("width", &GDCManager::width);
    t.Field("leftHeightOffset", &GDCManager::leftHeightOffset);
    t.Field("rightHeightOffset", &GDCManager::rightHeightOffset);
    t.Field("leftDSIndex", &GDCManager::leftDSIndex);
    t.Field("rightDSIndex", &GDCManager::rightDSIndex);
}
