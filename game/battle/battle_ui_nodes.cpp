/*
 * Assembles interface objects in steps: Node makes the object with its layer and rectangle, the
 * Add functions put one graphic on it, and the button functions combine both. A button is a face
 * with a child for its caption or icon. The returned pointers are meant for further setup while
 * the scene is being built.
 */
#include "game/battle/battle_ui_nodes.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/art/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace battleui {

// A null parent makes a root object. With both anchors on one point the size is the real size;
// with stretched anchors it is added to the parent's, so the zero size of Stretch() fills the
// parent exactly.
engine::SceneObject* Node(engine::Scene& s, std::string_view name, engine::SceneObject* parent,
                          const Place& p) {
    engine::SceneObject* o = s.CreateObject(name, parent ? &parent->transform() : nullptr);
    o->SetLayer(5);  // "UI"
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = p.anchorMin;
    rt->anchorMax = p.anchorMax;
    rt->pivot = p.pivot;
    rt->anchoredPosition = p.position;
    rt->sizeDelta = p.size;
    return o;
}

engine::Image* AddImage(engine::SceneObject* o, std::string_view sprite, engine::Color c, bool sliced) {
    auto* img = o->AddComponent<engine::Image>();
    img->sprite = std::string(sprite);
    img->color = c;
    if (sliced) img->imageType = engine::Image::Type::Sliced;
    return img;
}

engine::Text* AddText(engine::SceneObject* o, std::string_view text, int fontSize, int anchor,
                      engine::Color c, bool bold, int outline) {
    auto* t = o->AddComponent<engine::Text>();
    t->text = std::string(text);
    t->fontSize = fontSize;
    // The number is cast without a check, so the anchor constants in the header must match the
    // values of TextAnchor.
    t->alignment = static_cast<engine::TextAnchor>(anchor);
    t->color = c;
    t->bold = bold;
    t->outline = outline;
    return t;
}

engine::SceneObject* LabelButton(engine::Scene& s, std::string_view name, engine::SceneObject* parent,
                                 const Place& p, std::string_view caption) {
    engine::SceneObject* b = Node(s, name, parent, p);
    // Slicing keeps the corners of the face undistorted at whatever size the caller gives.
    AddImage(b, "UI_Button_Normal", {1, 1, 1, 1}, true);
    auto* button = b->AddComponent<engine::Button>();
    // The face set above serves as the normal state; the three sprites below replace it in the
    // other states.
    button->transition = engine::Selectable::Transition::SpriteSwap;
    button->highlightedSprite = "UI_Button_Hover";
    button->pressedSprite = "UI_Button_Pressed";
    button->disabledSprite = "UI_Button_Disabled";
    engine::SceneObject* label = Node(s, "Label", b, Stretch());
    AddText(label, caption, 28, kMiddleCenter, {1, 1, 1, 1}, true, 2);
    return b;
}

engine::SceneObject* IconButton(engine::Scene& s, std::string_view name, engine::SceneObject* parent,
                                const Place& p, std::string_view icon) {
    engine::SceneObject* b = Node(s, name, parent, p);
    AddImage(b, "UI_Button_Round");
    b->AddComponent<engine::Button>();
    // The icon takes 62 percent of the button in each direction, so a 100 x 100 button gets a 62 x
    // 62 icon.
    engine::SceneObject* i = Node(s, "Icon", b, Centre({0, 0}, {p.size.x * 0.62f, p.size.y * 0.62f}));
    AddImage(i, icon)->raycastTarget = false;
    return b;
}

}  // namespace battleui
