/*
 * Splits the inherited search-and-fire cycle by skill. Skill 1 keeps the row ray and fires
 * straight, while any other skill asks the map for a target and launches a tracking projectile
 * from template 0. Search only decides whether the attack timer may run; the tracked enemy is
 * picked later, in Release.
 */
#include "game/characters/character_hd.h"

#include "engine/core/scene_object.h"
#include "game/battle/map_manager.h"
#include "game/battle/object_pool.h"
#include "game/projectiles/track_bullet.h"
#include "game/sound/sound_manager.h"

namespace CharacterManagement {

bool Character_HD::Search() {
    if (SkillIndex() == 1) return RowRay(startPoint.Get());
    MapManager* map = MapManager::Instance();
    return map && map->SearchTarget();  // without a board the timer simply waits
}

void Character_HD::PlayCue() {
    if (SoundManager* s = SoundManager::Instance()) s->Attack_Character5Clip();
}

void Character_HD::Release() {
    if (SkillIndex() == 1) {
        FireStraight(TemplateAt(1), ShootRight());
        return;
    }
    ObjectPool* pool = ObjectPool::Instance();
    MapManager* map = MapManager::Instance();
    const engine::TemplateRef* t = TemplateAt(0);
    if (!pool || !map || !t) return;
    engine::SceneObject* o = pool->GetObject(*t);
    if (!o) return;
    auto* b = o->GetComponent<BulletManagement::TrackBullet>();
    if (!b) {
        pool->PushObject(o);
        return;
    }
    o->transform().SetPosition(ShootPosition());
    o->transform().SetEulerZ(shootPoint.Get() ? shootPoint.Get()->transform().eulerZ() : 0);
    // Asked for at the hit frame, because the enemy that let the attack start may have moved or
    // gone since then.
    b->SetTarget(map->SetNearestTarget());
}

LW_REGISTER(Character_HD) {
    RegisterRowShooter(t);
}

}  // namespace CharacterManagement
