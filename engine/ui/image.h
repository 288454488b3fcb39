#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/render/art/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image_fill.h"

namespace engine {

class Sprite;

// A picture from the art library (by name), or a plain rectangle of its colour without one.
// Simple stretches the sprite over the rectangle; Sliced keeps the sprite's borders; Filled
// shows fillAmount of it, horizontally, vertically or as a 360-degree sweep (cooldown veils).
class Image : public Graphic {
    LW_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Filled };

    std::string sprite;             // name in the art library; empty draws the colour alone
    Type imageType = Type::Simple;  // "imageType" in data
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    // Where the fill starts. Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top;
    // radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void SetSprite(std::string_view name);
    void SetSprite(Sprite* s);  // null clears
    // Shown instead of `sprite` while set (a button's sprite swap).
    void SetOverrideSprite(Sprite* s);
    void SetFillAmount(float a) { fillAmount = Mathf::Clamp01(a); }
    Sprite* activeSprite();

    void Draw(UiPainter& p, const UiDrawArgs& a) override;

private:
    void Resolve();
    std::string resolvedName_;
    bool resolvedOnce_ = false;
    Handle<Sprite> sprite_;
    Handle<Sprite> override_;
};

// Finds a sprite of the running game's art library; null when there is none of that name.
Sprite* FindUiSprite(std::string_view name);

}  // namespace engine
