/*
 * Feeds two kinds of attack from one character. With skills 0 and 1 the inherited RowShooter cycle
 * runs and ends in Release, which takes a shell from the pool and aims it at targetPosition, the
 * point stored by the last successful row ray. With skill 2 EnableUpdate bypasses that cycle, sets
 * off a pooled explosion where the character stands and then destroys the character.
 */
#include "game/characters/character_bb.h"

#include "engine/core/scene_object.h"
#include "game/battle/object_pool.h"
#include "game/projectiles/explosion_base.h"
#include "game/projectiles/throw_bullet.h"
#include "game/sound/sound_manager.h"

namespace CharacterManagement {

void Character_BB::OnEnable() {
    RowShooter::OnEnable();
    // Without this a character enabled again after a blast would return early from EnableUpdate
    // and never explode.
    exploded_ = false;
}

void Character_BB::EnableUpdate() {
    if (SkillIndex() != 2) {
        RowShooter::EnableUpdate();
        return;
    }
    if (exploded_) return;
    exploded_ = true;
    ObjectPool* pool = ObjectPool::Instance();
    if (pool && !explosionTemplate.empty())
        if (engine::SceneObject* fx = pool->GetObject(explosionTemplate)) {
            fx->transform().SetPosition(transform().position());
            if (auto* e = fx->GetComponent<BulletManagement::ExplosionBase>())
                e->DamageTargetInRange();
            else
                pool->PushObject(fx);
        }
    // Reached even when the pool, the template or the effect is missing, so the character goes
    // without a blast too.
    DestroyCharacter();
}

void Character_BB::PlayCue() {
    if (SoundManager* s = SoundManager::Instance()) s->Attack_Character8Clip();
}

void Character_BB::Release() {
    const int skill = SkillIndex();
    if (skill != 0 && skill != 1) return;
    ObjectPool* pool = ObjectPool::Instance();
    const engine::TemplateRef* t = TemplateAt(skill);
    if (!pool || !t) return;
    engine::SceneObject* o = pool->GetObject(*t);
    if (!o) return;
    o->transform().SetPosition(ShootPosition());
    // The lob sits on the first child so the root can carry the shadow.
    engine::Transform* child = o->transform().GetChild(0);
    auto* b = child ? child->gameObject().GetComponent<BulletManagement::ThrowBullet>() : nullptr;
    // When the first child yields no ThrowBullet the root is tried; if neither has one, the object
    // goes back to the pool unused.
    if (!b) b = o->GetComponent<BulletManagement::ThrowBullet>();
    if (!b) {
        pool->PushObject(o);
        return;
    }
    b->SetTarget(ShootPosition().xy(), targetPosition);
}

LW_REGISTER(Character_BB) {
    RegisterRowShooter(t);
    t.Field("explosionTemplate", &Character_BB::explosionTemplate);
}

}  // namespace CharacterManagement
