/*
 * Builds in code the prototypes for the card selection screen: the card button, the skill button,
 * the description panel, the bar slot and the controller that carries the manager. Small helpers
 * create a placed node and put a picture or a label on it, and each Make function assembles one
 * prototype from them. The controller refers to the other pieces by template name, and its manager
 * gets handles to the panels made beside it. Ensure is the way in and may be called repeatedly,
 * because it stops once the controller prototype exists.
 */
#include "game/cards/select_card_templates.h"

#include "engine/core/scene_object.h"
#include "engine/resources/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/cards/card_templates.h"
#include "game/cards/select_card_button.h"
#include "game/cards/select_card_manager.h"
#include "game/cards/select_skill_manager.h"

using engine::SceneObject;
using engine::Vec2;

namespace selecttemplates {
namespace {

// Node applies this layer to each object it creates. Prototype roots do not pass through Node, so
// each Make function sets it on its root by hand.
constexpr int kUiLayer = 5;
// Dark text for light panels. Labels in this colour also set their outline to 0, since Label gives
// white text an outline of 2 by default.
constexpr engine::Color kInk{0.18f, 0.12f, 0.08f, 1};

// Anchors are fractions of the parent. When both anchors are equal, size is the real size; when
// they are apart, size is added to the stretched span, so {0, 0} fills the parent and a negative
// value leaves a margin.
SceneObject* Node(const char* name, SceneObject* parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos,
                  Vec2 size) {
    SceneObject* o = engine::CreateObject(name, parent ? &parent->transform() : nullptr);
    o->SetLayer(kUiLayer);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = aMin;
    rt->anchorMax = aMax;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    return o;
}
// Uses one point as both anchors and as the pivot, so pos runs from a point of the parent to the
// same point of the child. With anchor {0.5, 1} and pos {0, -30}, the child's top edge lies 30
// units below the parent's top edge.
SceneObject* At(const char* name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    return Node(name, parent, anchor, anchor, anchor, pos, size);
}
// hits decides whether the picture catches pointer input. A sliced picture is meant to stretch to
// its box, so it gives up the aspect ratio that a plain one keeps.
engine::Image* Picture(SceneObject* o, const char* sprite, engine::Color c, bool hits, bool sliced = false) {
    auto* img = o->AddComponent<engine::Image>();
    img->SetSprite(sprite);
    img->color = c;
    img->raycastTarget = hits;
    img->preserveAspect = !sliced;
    if (sliced) img->imageType = engine::Image::Type::Sliced;
    return img;
}
// Returns the text component so that a caller can change it in the same statement, as the dark
// labels do with the outline.
engine::Text* Label(SceneObject* o, const char* text, int size, engine::Color c = {1, 1, 1, 1}) {
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = c;
    t->outline = 2;
    return t;
}
// Big enough to hit with a finger: never smaller than 72 x 72 design units.
SceneObject* TextButton(const char* name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                        const char* caption) {
    SceneObject* b = At(name, parent, anchor, pos, size);
    Picture(b, "UI_Button_Normal", engine::Color::White(), true, true);
    b->AddComponent<engine::Button>();
    // The caption stretches over the whole button, so it stays centred for any size passed in.
    SceneObject* l = Node("Text", b, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Label(l, caption, 28);
    return b;
}

void MakeCardButton() {
    SceneObject* root = engine::Templates::CreatePrototype(kCardButton);
    root->SetLayer(kUiLayer);
    root->AddComponent<engine::RectTransform>()->sizeDelta = {cardtemplates::kCardWidth,
                                                              cardtemplates::kCardHeight};
    Picture(root, "Card_Frame", engine::Color::White(), true);
    root->AddComponent<engine::Button>();
    // The icon is 30 units shorter than the card and shifted up by 8, which leaves 15 + 8 = 23
    // units below it and 15 - 8 = 7 above. The lower gap is for the price strip.
    SceneObject* icon = Node("Icon", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 8}, {-14, -30});
    Picture(icon, "Card_Gray", engine::Color::White(), false);
    SceneObject* price = Node("Price", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 2}, {-8, 22});
    Label(price, "", 18, {1, 0.95f, 0.6f, 1});
    // A dark sheet over the whole card with the word for "disabled" on it. It takes no hits, so it
    // does not catch the pointer in place of the button below.
    SceneObject* off = Node("DisableInfo", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Picture(off, "Card_Gray", {0.3f, 0.3f, 0.32f, 0.85f}, false, true);
    SceneObject* offText = Node("Text", off, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Label(offText, "禁用", 20, {1, 0.4f, 0.35f, 1});
    root->AddComponent<CardManagement::CardButton>();
}

void MakeSkillButton() {
    SceneObject* root = engine::Templates::CreatePrototype(kSkillButton);
    root->SetLayer(kUiLayer);
    root->AddComponent<engine::RectTransform>()->sizeDelta = {360, 76};
    Picture(root, "UI_Button_Normal", engine::Color::White(), true, true);
    root->AddComponent<engine::Button>();
    // Keep this label as the first child: SelectSkillManager::Initialize writes the variant's text
    // into child 0 of the button. The margins of 16 and 8 keep long text off the frame.
    SceneObject* l = Node("Text", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -8});
    Label(l, "", 20, kInk)->outline = 0;
}

void MakeCardContent() {
    SceneObject* root = engine::Templates::CreatePrototype(kCardContent);
    root->SetLayer(kUiLayer);
    auto* rt = root->AddComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    // Child 0 holds the skill buttons, stacked under the portrait.
    SceneObject* skills = Node("Skills", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 16}, {-24, 250});
    auto* lay = skills->AddComponent<engine::VerticalLayoutGroup>();
    lay->spacing = 8;
    SceneObject* label = At("Label", root, {0.5f, 1}, {0, -30}, {360, 44});
    Label(Node("Text", label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "", 30, kInk)->outline = 0;
    // In the 520-unit panel the icon spans 120 to 250 units from the top. The skill area reaches
    // 16 + 250 = 266 from the bottom, so it starts 254 from the top, just below the icon.
    SceneObject* icon = At("Icon", root, {0.5f, 1}, {0, -120}, {130, 130});
    Picture(Node("Image", icon, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "Card_Gray",
            engine::Color::White(), false);
    root->AddComponent<CardManagement::SelectSkillManager>();
}

// Has the same size as a card, so a card placed in the slot covers it exactly. The picture ignores
// hits and leaves them to whatever lies around it.
void MakeSlot() {
    SceneObject* root = engine::Templates::CreatePrototype(kCardSlot);
    root->SetLayer(kUiLayer);
    root->AddComponent<engine::RectTransform>()->sizeDelta = {cardtemplates::kCardWidth,
                                                              cardtemplates::kCardHeight};
    Picture(root, "Card_Slot", engine::Color::White(), false, true);
}

void MakeController() {
    SceneObject* root = engine::Templates::CreatePrototype(kController);
    root->SetLayer(kUiLayer);
    auto* rt = root->AddComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};

    // The bar along the top; it stays for the battle. Its group serves the click cards.
    const float barW = 20 + 78.f * CardManagement::SelectCardManager::kMaxSlots;
    SceneObject* bar = Node("SelectedCardView", root, {0, 1}, {0, 1}, {0, 1}, {172, -8}, {barW, 112});
    Picture(bar, "Card_Bar", {1, 1, 1, 0.95f}, true, true);
    // Switching off must be allowed so that the bar can have no card chosen at all.
    bar->AddComponent<engine::ToggleGroup>()->allowSwitchOff = true;
    SceneObject* slots = Node("Slots", bar, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});

    SceneObject* view =
        Node("SelectingCardView", root, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, -40}, {540, 520});
    Picture(view, "UI_Panel", engine::Color::White(), true, true);
    Label(At("Title", view, {0.5f, 1}, {0, -30}, {500, 44}), "选择你的卡片", 30, kInk)->outline = 0;
    // Both containers hang from the panel's top edge and span its width. Characters take 60 to 280
    // units down and props 290 to 400, so a taller character area needs the props moved down as
    // well.
    SceneObject* chars = Node("Characters", view, {0, 1}, {1, 1}, {0, 1}, {0, -60}, {0, 220});
    SceneObject* props = Node("Props", view, {0, 1}, {1, 1}, {0, 1}, {0, -290}, {0, 110});
    SceneObject* start = TextButton("StartGameButton", view, {1, 0}, {-110, 56}, {190, 80}, "开始战斗");
    SceneObject* clear = TextButton("ClearButton", view, {0, 0}, {110, 56}, {190, 80}, "清空");

    SceneObject* show =
        Node("MianCharacterShowView", root, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, -40}, {420, 520});
    Picture(show, "UI_Panel_Plain", engine::Color::White(), true, true);
    SceneObject* contents = Node("Contents", show, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});

    // Anchored to the bottom centre of the screen, outside both panels. It takes no hits, so the
    // message does not block what is under it.
    SceneObject* hint = Node("Hint", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {560, 60});
    Picture(hint, "UI_Dim", {0, 0, 0, 0.7f}, false, true);
    Label(Node("Text", hint, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "这里不能放置这张卡片", 26);

    // The manager is added after the panels, so every handle below can be pointed at an object
    // that already exists.
    auto* m = root->AddComponent<CardManagement::SelectCardManager>();
    m->selectingCardView.Reset(view);
    m->selectedCardView.Reset(bar);
    m->mianCharacterShowView.Reset(show);
    m->clearButton.Reset(clear);
    m->startGameButton.Reset(start);
    m->cardButtonTemplate.name = kCardButton;
    // Characters and props share one card prototype; give the two fields different names if their
    // cards should ever look different.
    m->characterCardTemplate.name = cardtemplates::kCard;
    m->propCardTemplate.name = cardtemplates::kCard;
    m->cardContentTemplate.name = kCardContent;
    m->skillButtonTemplate.name = kSkillButton;
    m->cardBarTemplate.name = kCardSlot;
    m->selectingCharacterCardsContainer.Reset(chars);
    m->selectingPropCardsContainer.Reset(props);
    m->cardsBarContainer.Reset(slots);
    m->cardsContenContainer.Reset(contents);
    m->hintPanel.Reset(hint);
}

}  // namespace

// The card prototypes are ensured first and on every call, since the controller names kCard. The
// controller itself is built last, so finding it means the other four pieces were made too; keep
// it last, or the early return could skip a missing one.
void Ensure() {
    cardtemplates::Ensure();
    if (engine::Templates::Has(kController)) return;
    MakeCardButton();
    MakeSkillButton();
    MakeCardContent();
    MakeSlot();
    MakeController();
}

}  // namespace selecttemplates
