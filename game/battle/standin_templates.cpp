/*
 * Builds two prototypes in code, the card selection screen and the walker, and registers them
 * under the names in the header. Ensure is the entry point and calls a builder for each name that
 * is not registered yet. The builders must match the components they serve: StandinSelectCard
 * relies on the handles and child order set up here, and StandinSpawner on the walker's
 * StandinEnemy.
 */
#include "game/battle/standin_templates.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/art/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/battle_layers.h"
#include "game/battle/battle_ui_nodes.h"
#include "game/battle/pop_in.h"
#include "game/battle/standin_enemy.h"
#include "game/battle/standin_select_card.h"

using engine::SceneObject;
using namespace battleui;

namespace standintemplates {
namespace {

void MakeSelectCard(engine::Scene& store) {
    SceneObject* root = engine::Templates::CreatePrototype(kSelectCard);
    auto* rt = root->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size make the root cover its whole parent.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    root->SetLayer(5);
    auto* sc = root->AddComponent<StandinSelectCard>();

    // The bar: a frame to the right of the money counter with the slots; it stays for the battle.
    SceneObject* bar =
        Node(store, "SelectedCardView", root, At({0, 1}, {172, -8}, {20 + kBarSlots * 78.f, 112}));
    AddImage(bar, "Card_Bar", {1, 1, 1, 0.95f}, true);
    for (int i = 0; i < kBarSlots; ++i) {
        // Slots are 72 wide and 78 apart, which leaves a gap of 6; slot 2 sits at x 166.
        SceneObject* slot =
            Node(store, "CardSlot_" + std::to_string(i), bar, At({0, 0.5f}, {10 + i * 78.f, 0}, {72, 94}));
        AddImage(slot, "Card_Slot");
        // The label must stay the slot's first child, since UpdateCardsShow writes the card name
        // to child 0.
        SceneObject* label = Node(store, "Name", slot, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {-4, 30}});
        AddText(label, "", 16, kMiddleCenter, {1, 1, 1, 1}, true, 2);
        // The push order is the bar order: entry i of cardsBar shows entry i of the chosen cards.
        sc->cardsBar.push_back(engine::Handle<SceneObject>(slot));
    }
    sc->selectedCardView.Reset(bar);

    // The choosing panel over the board, with the start button.
    SceneObject* view = Node(store, "SelectingCardView", root, Centre({-120, -40}, {640, 420}));
    AddImage(view, "UI_Panel", {1, 1, 1, 1}, true);
    view->AddComponent<PopIn>();
    SceneObject* title = Node(store, "Title", view, At({0.5f, 1}, {0, -46}, {560, 56}));
    AddText(title, "选择你的卡片", 38, kMiddleCenter, kInk, true);
    SceneObject* hint = Node(store, "Hint", view, Centre({0, 30}, {560, 120}));
    AddText(hint, "已为你放入解锁的卡片。\n准备好了就开始战斗吧！", 26, kMiddleCenter, kInk);
    SceneObject* start =
        LabelButton(store, "StartGameButton", view, Centre({0, -130}, {320, 80}), "开始战斗");
    // StandinSelectCard::Start binds the click through this handle, so no handler is attached
    // here.
    sc->startGameButton.Reset(start);
    sc->selectingCardView.Reset(view);
}

void MakeWalker(engine::Scene& store) {
    SceneObject* root = engine::Templates::CreatePrototype(kWalker);
    root->SetTag("Enemy");
    root->SetLayer(battlelayers::kEnemy);
    auto* body = root->AddComponent<engine::Rigidbody2D>();
    // A kinematic body without gravity does not fall, so the walker keeps the height SpawnOne
    // gives it.
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    body->gravityScale = 0;
    auto* col = root->AddComponent<engine::BoxCollider2D>();
    col->size = {1.2f, 2.2f};
    col->isTrigger = true;
    // FixedUpdate of the spawner reads the power loss from this component and removes the walker
    // through it.
    root->AddComponent<StandinEnemy>();
    // The picture sits on a child, so it can be lowered by 0.9 without moving the root, whose
    // position the spawner sets and tests.
    SceneObject* look = store.CreateObject("Body", &root->transform());
    look->transform().SetLocalPosition({0, -0.9f, 0});
    auto* sr = look->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite("Enemy_MD");
    sr->sortingLayer.value = engine::SortingLayers::kEnemy;
}

}  // namespace

void Ensure() {
    // Without a running engine nothing is made, and a later call can still do the work.
    engine::Engine* e = engine::Engine::current();
    if (!e) return;
    if (!engine::Templates::Has(kSelectCard)) MakeSelectCard(e->templateStore());
    if (!engine::Templates::Has(kWalker)) MakeWalker(e->templateStore());
}

}  // namespace standintemplates
