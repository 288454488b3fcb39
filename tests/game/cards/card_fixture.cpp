/*
 * Builds the small battle that the card tests share, then offers helpers to add a card, find
 * screen points and run frames. The constructor makes the engine first, then the camera, pool and
 * money counter, the templates and layers, the board, the bar and the delete button, and last
 * fills in one defender and one prop record. Tests change those records before passing them to
 * AddCard, and turn world or interface positions into pointer positions with ScreenOf.
 */
#include "tests/game/cards/card_fixture.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/battle_layers.h"
#include "game/battle/cell_manager.h"
#include "game/battle/object_pool.h"
#include "game/cards/card_bar.h"
#include "game/cards/card_template.h"
#include "game/cards/card_templates.h"
#include "game/cards/delete_button.h"
#include "game/characters/defender_templates.h"
#include "game/economy/money_manager.h"

using namespace engine;

namespace cardtest {

Battle::Battle() : engine(std::make_unique<Engine>()) {
    Random::Seed(11);
    SceneObject* c = CreateObject("Main Camera");
    c->SetTag("MainCamera");
    c->transform().SetPosition({0, 0, -10});
    cam = c->AddComponent<Camera>();
    cam->orthographicSize = 10;
    pool = CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    money = CreateObject("MoneyManager")->AddComponent<MoneyManager>();
    defendertemplates::Ensure();
    cardtemplates::Ensure();
    battlelayers::Ensure();
    for (int r = 0; r < 2; ++r)
        for (int col = 0; col < 3; ++col) {
            SceneObject* o = CreateObject("Cell");
            o->SetLayer(battlelayers::kPlaceCell);
            // Columns stand at x = -3, 0, 3 and rows at y = -3, -6. With boxes of 3 x 3 the cells
            // touch, so the board spans x from -4.5 to 4.5 without gaps.
            o->transform().SetPosition(
                {-3.f + 3.f * static_cast<float>(col), -3.f - 3.f * static_cast<float>(r), 0});
            // Fully transparent at rest; the placing tests read this opacity to see whether a cell
            // is highlighted.
            o->AddComponent<SpriteRenderer>()->color.a = 0;
            auto* box = o->AddComponent<BoxCollider2D>();
            box->size = {3, 3};
            box->isTrigger = true;
            auto* cell = o->AddComponent<CellManager>();
            cell->row = r;
            cell->cell_X = col;
            cell->dsIndex = r;
            // Row 1 gives 11, which a defender placed there must take as its sorting order.
            cell->displayLayerIndex = 10 + r;
            // The push order is what makes Cell(row, col) work: cell (1, 2) is entry 1 * 3 + 2 =
            // 5.
            cells.push_back(cell);
        }
    SceneObject* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* barObj = cardtemplates::MakeBar(&canvas->transform(), 4, 20, -8);
    bar = barObj->GetComponent<CardManagement::CardBar>();

    SceneObject* del = CreateObject("DeleteButton", &canvas->transform());
    auto* rt = del->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->pivot = {1, 1};
    rt->sizeDelta = {80, 80};
    rt->anchoredPosition = {-20, -20};
    del->AddComponent<Image>()->SetSprite("Icon_Delete");
    SceneObject* view = CreateObject("DeleteView");
    view->AddComponent<SpriteRenderer>()->SetSprite("Icon_Shovel");
    deleteButton = del->AddComponent<CardManagement::DeleteButton>();
    deleteButton->deleteView.Reset(view);
    view->SetActive(false);

    defender.id = 100;
    defender.name = "测试卫士";
    defender.price = 100;
    defender.place_CD = 2;
    defender.skillIndex = 1;
    defender.skillNum = 2;
    defender.template_.name = defendertemplates::kDummy;
    defender.priview.name = defendertemplates::kDummyPreview;
    prop.id = 200;
    prop.price = 25;
    prop.place_CD = 1;
    prop.template_.name = defendertemplates::kDummyPreview;  // any pooled object will do for a prop
    // This frame passes before any card exists, so cooldown frames in the tests count from
    // AddCard.
    Step(1);
}

Battle::~Battle() = default;

// `slot` must be 0 to 3, as the index is not checked. Enabling comes last, once the card has its
// data and its place, and starts the cooldown.
CardManagement::CardTemplate* Battle::AddCard(const CardManagement::CardData& data, int slot, int mode) {
    SceneObject* s = bar->slots[static_cast<size_t>(slot)].Get();
    SceneObject* o = Templates::Instantiate(cardtemplates::kCard, &s->transform());
    auto* card = o->GetComponent<CardManagement::CardTemplate>();
    card->Initialize(data, mode);
    card->MoveCard(&s->transform());
    card->TransitionToEnableState();
    return card;
}

Vec2 Battle::ScreenOf(Vec2 world) const {
    const Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
}

// Gives the centre of the node's rectangle, or (0, 0) for a node that has no RectTransform.
Vec2 Battle::ScreenOf(const SceneObject& uiNode) const {
    if (auto* rt = uiNode.GetComponent<RectTransform>()) return rt->screenRect().center();
    return {0, 0};
}

void Battle::Step(int frames) {
    engine->Step(frames);
}

}  // namespace cardtest
