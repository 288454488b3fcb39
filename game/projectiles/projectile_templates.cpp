/*
 * Builds the templates of five projectile kinds and four hit effects in code. Ensure sets up the
 * layers first, since the bodies are put on them, then defines the effects and the projectiles.
 * Body makes the common physics object for straight, homing and spread shots, while the lob and
 * the rotating blade are put together by hand because they move differently. A projectile refers
 * to its effect by template name only, so the two are joined when that name is resolved.
 */
#include "game/projectiles/projectile_templates.h"

#include "engine/core/scene_object.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/templates.h"
#include "game/battle/battle_layers.h"
#include "game/projectiles/direct_bullet.h"
#include "game/projectiles/explosion_of_bullet.h"
#include "game/projectiles/projectile_layers.h"
#include "game/projectiles/rotaion_bullet.h"
#include "game/projectiles/scatter_bullet.h"
#include "game/projectiles/shadow_throw_bullet.h"
#include "game/projectiles/throw_bullet.h"
#include "game/projectiles/track_bullet.h"

using engine::SceneObject;

namespace projectiletemplates {
namespace {

// Everything else is sorted around this value: fog trails at 499 and the lob's shadow at 495 lie
// behind the projectile, hit effects at 510 in front.
constexpr int kProjectileOrder = 500;

// The body has no gravity and a fixed rotation, so it keeps the velocity its bullet component sets
// and turns only when code turns it. The collider is a trigger, so contacts arrive in
// OnTriggerEnter2D and do not push either object.
SceneObject* Body(const char* name, const char* sprite, engine::Color tint, float radius) {
    SceneObject* o = engine::Templates::CreatePrototype(name);
    o->SetTag("BulletOfCharacter");
    o->SetLayer(battlelayers::kBulletOfCharacter);
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->color = tint;
    sr->sortingOrder = kProjectileOrder;
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    rb->gravityScale = 0;
    rb->fixedRotation = true;
    auto* c = o->AddComponent<engine::CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = true;
    return o;
}

SceneObject* Child(SceneObject* parent, const char* name, const char* sprite, engine::Color tint, int order) {
    SceneObject* o = engine::CreateObject(name, &parent->transform());
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->color = tint;
    sr->sortingOrder = order;
    return o;
}

// An effect has no collider or body. It carries ExplosionOfBullet because that component runs the
// countdown that sends it back to the pool.
void Effect(const char* name, const char* sprite, engine::Color tint, float scale) {
    SceneObject* o = engine::Templates::CreatePrototype(name);
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->color = tint;
    sr->sortingOrder = kProjectileOrder + 10;
    o->transform().SetLocalScale({scale, scale, 1});
    o->AddComponent<BulletManagement::ExplosionOfBullet>();
}

}  // namespace

void Ensure() {
    battlelayers::Ensure();
    projectilelayers::Apply();
    // All templates are made in one go, so finding the straight one means the others exist too.
    // The layer rules above are applied again on each call.
    if (engine::Templates::Has(kStraight)) return;

    // Each kind has its own look and its own hit effect, so a player can tell them apart.
    Effect(kHitSpark, "Effect_HitSpark", {0.7f, 1, 0.6f, 1}, 0.8f);
    // The three sparks share one picture and are told apart by tint; the spread spark is also
    // smaller, at 0.6 against 0.8.
    Effect(kHomingSpark, "Effect_HitSpark", {0.8f, 0.7f, 1, 1}, 0.8f);
    Effect(kSpreadSpark, "Effect_HitSpark", {1, 0.85f, 0.5f, 1}, 0.6f);
    Effect(kLobExplosion, "Effect_Explosion", engine::Color::White(), 1.2f);

    {
        SceneObject* o = Body(kStraight, "Bullet_Straight", engine::Color::White(), 0.3f);
        SceneObject* trail =
            Child(o, "FogTrail", "Bullet_Straight_Fog", {1, 1, 1, 0.8f}, kProjectileOrder - 1);
        trail->SetActive(false);
        auto* b = o->AddComponent<BulletManagement::DirectBullet>();
        b->initialDamage = 20;
        b->fogTrail.Reset(trail);
        b->explosionTemplate.name = kHitSpark;
    }
    {
        SceneObject* o = Body(kHoming, "Bullet_Homing", engine::Color::White(), 0.3f);
        auto* b = o->AddComponent<BulletManagement::TrackBullet>();
        b->initialDamage = 20;
        b->explosionTemplate.name = kHomingSpark;
    }
    {
        SceneObject* o = Body(kSpread, "Bullet_Spread", engine::Color::White(), 0.25f);
        SceneObject* trail =
            Child(o, "FogTrail", "Bullet_Straight_Fog", {1, 0.9f, 0.6f, 0.8f}, kProjectileOrder - 1);
        // Hidden until the shot crosses fog: ScatterBullet shows the trail then and hides it again
        // before the shot goes back to the pool.
        trail->SetActive(false);
        auto* b = o->AddComponent<BulletManagement::ScatterBullet>();
        // Replaces the class default of 20. Setting initialDamage is enough, since
        // ScatterBullet::OnCreate copies it to currentDamage.
        b->initialDamage = 15;
        b->fogTrail.Reset(trail);
        b->explosionTemplate.name = kSpreadSpark;
    }
    {
        // The pool hands out the root; the flying body is its first child, the shadow its second.
        SceneObject* root = engine::Templates::CreatePrototype(kLob);
        root->SetTag("BulletOfCharacter");
        // Body and shadow are siblings so that the shadow can slide along the ground while the
        // body follows its arc. ThrowBullet::Land relies on this nesting, as it returns the body's
        // parent to the pool.
        SceneObject* body = Child(root, "Body", "Bullet_Lob", engine::Color::White(), kProjectileOrder);
        SceneObject* shadow =
            Child(root, "Shadow", "Bullet_Lob_Shadow", {1, 1, 1, 0.6f}, kProjectileOrder - 5);
        // The shadow gets no Rigidbody2D, so Shadow_ThrowBullet moves it through its transform.
        shadow->AddComponent<BulletManagement::Shadow_ThrowBullet>();
        auto* b = body->AddComponent<BulletManagement::ThrowBullet>();
        b->shadow.Reset(shadow);
        b->explosionTemplate.name = kLobExplosion;
    }
    {
        SceneObject* o = engine::Templates::CreatePrototype(kRotating);
        o->SetTag("BulletOfCharacter");
        o->SetLayer(battlelayers::kBulletOfCharacter);
        auto* sr = o->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite("Bullet_Rotating");
        sr->sortingOrder = kProjectileOrder;
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        // Kinematic because RotaionBullet writes the position itself every frame, and forces or
        // gravity must not pull the blade off its circle.
        rb->bodyType = engine::RigidbodyType2D::Kinematic;
        auto* c = o->AddComponent<engine::CircleCollider2D>();
        c->radius = 0.4f;
        c->isTrigger = true;
        o->AddComponent<BulletManagement::RotaionBullet>();
    }
}

}  // namespace projectiletemplates
