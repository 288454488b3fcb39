/*
 * Fires one straight shot with skill 0 and a fan with skill 1. Search matches this: skill 1 casts
 * a ray from each of three start points, other skills only from the middle one. Release builds the
 * fan by turning the shoot direction in steps of bulletAngle around the middle shot.
 */
#include "game/characters/character_xc.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "game/battle/object_pool.h"
#include "game/projectiles/scatter_bullet.h"
#include "game/sound/sound_manager.h"

namespace CharacterManagement {

const engine::SceneObject* Character_XC::StartAt(int i) const {
    if (i < 0 || i >= static_cast<int>(startPoints.size())) return nullptr;
    return startPoints[static_cast<size_t>(i)].Get();
}

bool Character_XC::Search() {
    if (SkillIndex() != 1) {
        const engine::SceneObject* own = StartAt(1);
        // There is no fallback to startPoint: without entry 1 the search fails and the attack
        // timer keeps restarting.
        return own && RowRay(own);
    }
    bool any = false;
    // RowRay stands first in the expression so that a hit in one row does not skip the rays after
    // it. The last row that hits is the one left in targetPosition.
    for (int i = 0; i < 3; ++i)
        if (const engine::SceneObject* p = StartAt(i)) any = RowRay(p) || any;
    return any;
}

void Character_XC::PlayCue() {
    if (SoundManager* s = SoundManager::Instance()) s->Attack_Character2Clip();
}

void Character_XC::Release() {
    if (SkillIndex() == 0) {
        FireStraight(TemplateAt(0), ShootRight());
        return;
    }
    if (SkillIndex() != 1) return;
    ObjectPool* pool = ObjectPool::Instance();
    const engine::TemplateRef* t = TemplateAt(1);
    if (!pool || !t) return;
    // A count of zero or less still fires one shot.
    const int n = bulletNum > 0 ? bulletNum : 1;
    const engine::Vec2 right = ShootRight();
    const float base = std::atan2(right.y, right.x);
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* o = pool->GetObject(*t);
        if (!o) return;
        auto* b = o->GetComponent<BulletManagement::ScatterBullet>();
        if (!b) {
            pool->PushObject(o);
            return;
        }
        // With n = 3 and bulletAngle = 45, i - n / 2 runs -1, 0, 1, which turns the shots by -45,
        // 0 and 45 degrees from the base direction.
        const float a = base + bulletAngle * static_cast<float>(i - n / 2) * 3.14159265f / 180.f;
        const engine::Vec2 dir{std::cos(a), std::sin(a)};
        o->transform().SetPosition(ShootPosition());
        o->transform().SetEulerZ(a * 180.f / 3.14159265f);
        b->SetDSIndex(dsIndex);
        // The middle shot has no turn, so it takes the direct speed instead of a spread direction.
        if (i == n / 2)
            b->SetDirectSpeed();
        else
            b->SetSpeed(dir, ShootPosition().xy());
    }
}

LW_REGISTER(Character_XC) {
    RegisterRowShooter(t);
    t.Field("startPoints", &Character_XC::startPoints);
    t.Field("bulletNum", &Character_XC::bulletNum);
    t.Field("bulletAngle", &Character_XC::bulletAngle);
}

}  // namespace CharacterManagement
