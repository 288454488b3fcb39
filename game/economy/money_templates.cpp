/*
 * Builds two object templates in code and files them under fixed names: a pickup that ignores
 * gravity, and a producer that refers to the pickup by name. Both must exist before the producer
 * can hand anything out.
 */
#include "game/economy/money_templates.h"

#include "engine/core/scene_object.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/templates.h"
#include "game/economy/money.h"
#include "game/economy/random_spawn_money.h"

namespace moneytemplates {

void Ensure() {
    // The pickup's presence stands for both templates, so a repeated call builds nothing twice.
    if (engine::Templates::Has(kMoney)) return;
    {
        engine::SceneObject* o = engine::Templates::CreatePrototype(kMoney);
        o->SetTag("Money");
        auto* sr = o->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite("Money");
        sr->sortingOrder = 900;
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        rb->gravityScale = 0;
        rb->fixedRotation = true;
        auto* c = o->AddComponent<engine::CircleCollider2D>();
        c->radius = 0.6f;
        c->isTrigger = true;
        // The trigger starts disabled, so a new pickup takes no contacts until something enables
        // it.
        c->SetEnabled(false);
        o->AddComponent<Money>();
    }
    {
        engine::SceneObject* o = engine::Templates::CreatePrototype(kProducer);
        auto* p = o->AddComponent<RandomSpawnMoney>();
        p->moneyTemplate.name = kMoney;
    }
}

}  // namespace moneytemplates
