/*
 * Builds in code the card prototype that Templates later instantiates, and a bar with its slots
 * and hint. Node creates an interface object with its anchors, Fill stretches one over its parent,
 * and Picture adds the image. The names and the child order made here are a contract with
 * CardTemplate, which finds the states and controls by name but the holder, overlay and price by
 * position. MakeBar calls Ensure itself, so the prototype exists before a bar is filled.
 */
#include "game/cards/card_templates.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/resources/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game/cards/card.h"
#include "game/cards/card_bar.h"
#include "game/cards/card_template.h"
#include "game/cards/click_card.h"
#include "game/cards/drag_card.h"

using engine::SceneObject;

namespace cardtemplates {
namespace {

constexpr int kUiLayer = 5;

SceneObject* Node(const char* name, SceneObject* parent, engine::Vec2 aMin, engine::Vec2 aMax,
                  engine::Vec2 pos, engine::Vec2 size) {
    SceneObject* o = engine::CreateObject(name, parent ? &parent->transform() : nullptr);
    o->SetLayer(kUiLayer);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = aMin;
    rt->anchorMax = aMax;
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    return o;
}
SceneObject* Fill(const char* name, SceneObject* parent) {
    // Anchors at opposite corners with a zero size difference make the object exactly as large as
    // its parent.
    return Node(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

engine::Image* Picture(SceneObject* o, const char* sprite, engine::Color c, bool hits) {
    auto* img = o->AddComponent<engine::Image>();
    img->SetSprite(sprite);
    img->color = c;
    img->raycastTarget = hits;
    img->preserveAspect = true;
    return img;
}

}  // namespace

void Ensure() {
    // The prototype is built once; later calls find it registered and leave it alone.
    if (engine::Templates::Has(kCard)) return;
    SceneObject* root = engine::Templates::CreatePrototype(kCard);
    root->SetLayer(kUiLayer);
    auto* rt = root->AddComponent<engine::RectTransform>();
    rt->sizeDelta = {kCardWidth, kCardHeight};
    root->AddComponent<CardManagement::CardTemplate>();

    SceneObject* selected = Fill("SelectedState", root);
    // This picture takes pointer hits because the button on the same object needs them to remove
    // the card.
    Picture(selected, "Card_Frame", engine::Color::White(), true);
    selected->AddComponent<engine::Button>();

    SceneObject* live = Fill("EnableState", root);
    live->AddComponent<CardManagement::Card>();
    // The frame, the overlay and the veil take no hits, so presses go to the control in the holder
    // even though the overlay and veil are drawn after it.
    Picture(live, "Card_Frame", engine::Color::White(), false)->preserveAspect = false;
    // Children by position: holder, grey overlay, price, veil.
    SceneObject* holder = Fill("Holder", live);
    // The size is a difference from the stretched anchors: on a 72 by 94 card, -10 and -26 leave a
    // picture of 62 by 68, moved up by 8. ClickCard and Gray use the same numbers, so the overlay
    // covers either control exactly.
    SceneObject* drag = Node("DragCard", holder, {0, 0}, {1, 1}, {0, 8}, {-10, -26});
    Picture(drag, "Card_Frame", engine::Color::White(), true);
    drag->AddComponent<CardManagement::DragCard>();
    SceneObject* click = Node("ClickCard", holder, {0, 0}, {1, 1}, {0, 8}, {-10, -26});
    Picture(click, "Card_Frame", engine::Color::White(), true);
    auto* toggle = click->AddComponent<engine::Toggle>();
    (void)toggle;
    click->AddComponent<CardManagement::ClickCard>();
    SceneObject* gray = Node("Gray", live, {0, 0}, {1, 1}, {0, 8}, {-10, -26});
    Picture(gray, "Card_Frame", {0.45f, 0.45f, 0.5f, 0.9f}, false);
    SceneObject* price = Node("Price", live, {0, 0}, {1, 0}, {0, 12}, {-8, 22});
    auto* text = price->AddComponent<engine::Text>();
    text->fontSize = 18;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->outline = 2;
    text->color = {1, 0.95f, 0.6f, 1};
    SceneObject* veil = Fill("Veil", live);
    auto* v = Picture(veil, "Card_Veil", {1, 1, 1, 0.85f}, false);
    v->preserveAspect = false;
    v->imageType = engine::Image::Type::Filled;
    v->fillMethod = engine::FillMethod::Vertical;
    v->fillOrigin = 1;  // the veil shrinks from the bottom up as the card cools

    SceneObject* used = Fill("DisableState", root);
    Picture(used, "Card_Frame", {0.35f, 0.35f, 0.38f, 1}, false);
}

SceneObject* MakeBar(engine::Transform* parent, int slots, float x, float y) {
    Ensure();
    // Each slot takes 78 units and the ends share 20, so six slots give a width of 488.
    const float w = 20 + 78.f * static_cast<float>(slots);
    SceneObject* bar = engine::CreateObject("CardBar", parent);
    bar->SetLayer(kUiLayer);
    auto* rt = bar->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->sizeDelta = {w, 112};
    rt->anchoredPosition = {x, y};
    Picture(bar, "Card_Bar", {1, 1, 1, 0.95f}, true)->preserveAspect = false;
    // Added before CardBar, so that the bar's OnCreate can find this group instead of adding
    // another.
    bar->AddComponent<engine::ToggleGroup>()->allowSwitchOff = true;
    std::vector<engine::Handle<SceneObject>> list;
    for (int i = 0; i < slots; ++i) {
        const std::string name = "CardSlot_" + std::to_string(i);
        SceneObject* slot =
            Node(name.c_str(), bar, {0, 0.5f}, {0, 0.5f}, {10 + 36 + i * 78.f, 0}, {kCardWidth, kCardHeight});
        Picture(slot, "Card_Slot", engine::Color::White(), false)->preserveAspect = false;
        list.emplace_back(slot);
    }
    // Anchored to the bar's bottom edge and shifted down by 24, so the text appears below the
    // slots across the bar's full width.
    SceneObject* hint = Node("Hint", bar, {0, 0}, {1, 0}, {0, -24}, {0, 36});
    auto* t = hint->AddComponent<engine::Text>();
    t->text = "这里放不下";
    t->fontSize = 22;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->outline = 2;
    auto* cb = bar->AddComponent<CardManagement::CardBar>();
    cb->slots = std::move(list);
    cb->hint.Reset(hint);
    // The handle is filled only after the component was added, so the hint is hidden here without
    // relying on OnCreate to have seen it.
    hint->SetActive(false);
    return bar;
}

}  // namespace cardtemplates
