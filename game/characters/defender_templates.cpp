/*
 * Builds in code the two prototypes behind a defender: the figure that stands on the board, and
 * the half-transparent ghost shown before it is placed. Both are registered by name, so later code
 * can refer to them through the constants in the header.
 */
#include "game/characters/defender_templates.h"

#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/templates.h"
#include "game/battle/battle_layers.h"
#include "game/characters/character_dummy.h"

namespace defendertemplates {

void Ensure() {
    // Both prototypes are made in the same call, so finding the first one stands for the pair.
    if (engine::Templates::Has(kDummy)) return;
    // The layers are set up first because SetLayer below uses one of them.
    battlelayers::Ensure();
    {
        engine::SceneObject* o = engine::Templates::CreatePrototype(kDummy);
        o->SetTag("Character");
        o->SetLayer(battlelayers::kCharacter);
        auto* sr = o->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite("Character_JK");
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        rb->gravityScale = 0;
        rb->fixedRotation = true;
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = {1.6f, 2.2f};
        box->offset = {0, 0.4f};
        box->isTrigger = true;
        auto* c = o->AddComponent<CharacterManagement::Character_Dummy>();
        c->HP = 300;
    }
    {
        // The ghost that follows the pointer: a body for moving, no collider, so it meets nothing.
        engine::SceneObject* o = engine::Templates::CreatePrototype(kDummyPreview);
        auto* sr = o->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite("Character_JK");
        sr->color = {1, 1, 1, 0.5f};
        sr->sortingOrder = 1000;
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        // Kinematic, so forces do not move the ghost; its position is set from code.
        rb->bodyType = engine::RigidbodyType2D::Kinematic;
        rb->gravityScale = 0;
    }
}

}  // namespace defendertemplates
