#pragma once
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
class Image;
class Text;
class Button;
}  // namespace engine

// Small helpers that build interface objects into a scene that is not live yet (a battle
// scene being built, or the template store).
namespace battleui {

struct Place {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 position{0, 0};
    engine::Vec2 size{100, 100};
};
inline Place Stretch() {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}
inline Place At(engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size) {
    return {anchor, anchor, anchor, pos, size};
}
inline Place Centre(engine::Vec2 pos, engine::Vec2 size) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size};
}

engine::SceneObject* Node(engine::Scene& s, std::string_view name, engine::SceneObject* parent,
                          const Place& p);
engine::Image* AddImage(engine::SceneObject* o, std::string_view sprite, engine::Color c = {1, 1, 1, 1},
                        bool sliced = false);
engine::Text* AddText(engine::SceneObject* o, std::string_view text, int fontSize, int anchor,
                      engine::Color c = {1, 1, 1, 1}, bool bold = false, int outline = 0);
// A labelled button: a sliced button face with a centred caption.
engine::SceneObject* LabelButton(engine::Scene& s, std::string_view name, engine::SceneObject* parent,
                                 const Place& p, std::string_view caption);
// A round button with an icon.
engine::SceneObject* IconButton(engine::Scene& s, std::string_view name, engine::SceneObject* parent,
                                const Place& p, std::string_view icon);

// Text anchors by number, as the interface numbers them.
inline constexpr int kUpperLeft = 0, kUpperCenter = 1, kMiddleLeft = 3, kMiddleCenter = 4, kMiddleRight = 5;

inline constexpr engine::Color kGold{1.f, 0.84f, 0.3f, 1};
inline constexpr engine::Color kInk{0.18f, 0.12f, 0.08f, 1};

}  // namespace battleui
