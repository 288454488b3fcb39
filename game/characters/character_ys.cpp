/*
 * Fires straight shots from the template of the current skill, except for skill 2, which strikes
 * at once without a projectile. Strike draws a line and effects to the last point the row ray
 * stored, then damages the remembered enemy and starts a chain from it. The visuals stay on until
 * HideStrike runs, which happens on enabling, disabling, reset and the end of the attack
 * animation.
 */
#include "game/characters/character_ys.h"

#include "engine/core/scene_object.h"
#include "engine/render/line_renderer.h"
#include "game/battle/object_pool.h"
#include "game/projectiles/chain_lightning.h"
#include "game/projectiles/hit_targets.h"
#include "game/sound/sound_manager.h"

namespace CharacterManagement {

void Character_YS::OnCreate() {
    RowShooter::OnCreate();
    // The line is looked up on the shoot point itself; without either one the strike still works
    // but draws no line.
    if (engine::SceneObject* s = shootPoint.Get()) line.Reset(s->GetComponent<engine::LineRenderer>());
    if (engine::LineRenderer* l = line.Get()) l->SetEnabled(false);
}

void Character_YS::HideStrike() {
    if (engine::LineRenderer* l = line.Get()) l->SetEnabled(false);
    if (engine::SceneObject* s = shootEffect.Get()) s->SetActive(false);
    if (engine::SceneObject* h = hitEffect.Get()) h->SetActive(false);
}

void Character_YS::DisableUpdate() {
    RowShooter::DisableUpdate();
    HideStrike();
}

void Character_YS::ResetNewState() {
    RowShooter::ResetNewState();
    HideStrike();
    targetInstance.Reset();
}

// The base version is not virtual, so this one wraps it and is registered under the base name. It
// also drops the target, leaving nothing to strike until a ray hits again.
void Character_YS::OnAttackStateExitYS() {
    OnAttackStateExit();
    HideStrike();
    targetInstance.Reset();
}

void Character_YS::PlayCue() {
    if (SoundManager* s = SoundManager::Instance()) s->Attack_Character6Clip();
}

void Character_YS::Release() {
    if (SkillIndex() == 2) {
        Strike();
        return;
    }
    // A missing or empty template gives null here, and FireStraight then fires nothing.
    FireStraight(TemplateAt(SkillIndex()), ShootRight());
}

void Character_YS::Strike() {
    const engine::Vec3 from = ShootPosition();
    // This is where the enemy stood at the last successful ray, not where it is now.
    const engine::Vec3 to{targetPosition.x, targetPosition.y, 0};
    if (engine::LineRenderer* l = line.Get()) {
        l->SetEnabled(true);
        l->SetPositionCount(2);
        l->SetPosition(0, from);
        l->SetPosition(1, to);
    }
    if (engine::SceneObject* s = shootEffect.Get()) {
        s->SetActive(true);
        s->transform().SetPosition(from);
    }
    if (engine::SceneObject* h = hitEffect.Get()) {
        h->SetActive(true);
        h->transform().SetPosition(to);
    }
    // Only a live enemy of our level, still on the attackers' side, takes the strike.
    engine::SceneObject* target = targetInstance.Get();
    // The line and effects above appear even when this test fails; only the damage and the chain
    // depend on it. The null check must come first, because the later tests use the object.
    if (!target || !target->activeInHierarchy() || ObjectPool::IsParked(target) ||
        !hittargets::IsEnemy(*target) || hittargets::IsTurned(*target) ||
        hittargets::EnemyDSIndex(*target) != dsIndex)
        return;
    hittargets::DamageEnemy(*target, chainLightningDamage, false);
    ObjectPool* pool = ObjectPool::Instance();
    // The first enemy has already taken its damage here, so a missing pool or template only costs
    // the jump to others.
    if (!pool || chainLightningTemplate.empty()) return;
    engine::SceneObject* o = pool->GetObject(chainLightningTemplate);
    if (!o) return;
    o->transform().SetPosition(to);
    // The chain gets both the stored point and the enemy just struck; an object without the
    // component goes back to the pool.
    if (auto* c = o->GetComponent<BulletManagement::ChainLightning>())
        c->StartLinkTargte(targetPosition, target);
    else
        pool->PushObject(o);
}

LW_REGISTER(Character_YS) {
    RegisterRowShooter(t);
    t.Field("shootEffect", &Character_YS::shootEffect);
    t.Field("hitEffect", &Character_YS::hitEffect);
    t.Field("chainLightningTemplate", &Character_YS::chainLightningTemplate);
    t.Field("chainLightningDamage", &Character_YS::chainLightningDamage);
    t.Method("OnAttackStateExit", &Character_YS::OnAttackStateExitYS);
}

}  // namespace CharacterManagement
