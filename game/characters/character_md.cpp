#include "game/characters/character_md.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/battle_layers.h"
#include "game/projectiles/hit_targets.h"

namespace CharacterManagement {

void Character_MD::OnCreate() {
    Character::OnCreate();
    if (const engine::Collider2D* c = coll.Get()) standingTrigger_ = c->isTrigger;
    standingLayer_ = gameObject().layer();
}

bool Character_MD::Damage(int amount) {
    // A roller is out of the enemies' reach, and a parked wall is out of the fight.
    if (isLast || !IsOnField()) return false;
    if (!isProtectedState) currentHP -= amount;
    StartRoutine("FlashColor", FlashColor(kFlashTime));
    if (currentHP <= 0) StartRolling();
    return false;
}

void Character_MD::StartRolling() {
    isLast = true;
    if (engine::SceneObject* s = shadow.Get()) s->SetActive(false);
    transform().SetParent(nullptr, true);  // the cell is free from now on
    // On the projectiles' layer enemies no longer see it, and it passes through defenders.
    gameObject().SetLayer(battlelayers::kBulletOfCharacter);
    if (engine::Collider2D* c = coll.Get()) {
        c->isTrigger = true;
        // Switched off and on so that what already touches it, the attacker pressed against
        // the wall above all, meets the roller afresh and is crushed too.
        c->SetEnabled(false);
        c->SetEnabled(true);
    }
    ShowLook(rollSprite);
    Roll();
}

void Character_MD::Roll() {
    if (!isLast) return;
    if (engine::Rigidbody2D* b = rb.Get()) {
        b->SetVelocity({kRollSpeed, 0});
        b->SetAngularVelocity(kSpinSpeed);
        return;
    }
    const float dt = engine::Time::deltaTime();
    transform().Translate({kRollSpeed * dt, 0, 0});
    transform().SetEulerZ(transform().eulerZ() + kSpinSpeed * dt);
}

void Character_MD::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!isLast || !other.hasOwner()) return;
    engine::SceneObject& o = other.gameObject();
    if (o.CompareTag("Enemy"))
        hittargets::DamageEnemy(o, damage, false);
    else if (o.CompareTag("ItemOfEnemy"))
        hittargets::DamageItem(o, damage, false);
}

void Character_MD::ShowLook(const std::string& look) {
    if (look.empty()) return;
    if (engine::SpriteRenderer* sr = spriteRenderer.Get()) sr->SetSprite(look);
}

// Runs on every hand-back (the edge of the field, the remove tool) and on a reset in place.
void Character_MD::ResetNewState() {
    isLast = false;
    if (engine::SceneObject* s = shadow.Get()) s->SetActive(true);
    gameObject().SetLayer(standingLayer_);
    if (engine::Rigidbody2D* b = rb.Get()) {
        b->SetVelocity({0, 0});
        b->SetAngularVelocity(0);
        b->SetRotation(0);
    }
    transform().SetEulerZ(0);
    if (engine::Collider2D* c = coll.Get()) c->isTrigger = standingTrigger_;
    ShowLook(idleSprite);
}

LW_REGISTER(Character_MD) {
    t.Base<Character>();
    t.Field("damage", &Character_MD::damage);
    t.Field("shadow", &Character_MD::shadow);
    t.Field("idleSprite", &Character_MD::idleSprite);
    t.Field("rollSprite", &Character_MD::rollSprite);
}

}  // namespace CharacterManagement
