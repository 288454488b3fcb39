#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/local_ref.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Image;
class Sprite;

// Base of the widgets the player works: shows normal, hover, pressed and disabled looks on its
// target graphic by tint or by sprite swap, and tracks the pointers on it. A widget that is not
// interactable (itself or through a CanvasGroup) still takes hits, so nothing behind it gets
// them, but does nothing with them.
class Selectable : public UIBehaviour {
    LW_COMPONENT(Selectable)
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.62f, 0.62f, 0.62f, 0.75f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // real seconds, so menus fade while the game is paused
    std::string highlightedSprite, pressedSprite, disabledSprite;
    Handle<Graphic> targetGraphic;  // the own graphic when not set

    bool IsInteractable() const { return interactable && groupsAllow_; }
    void SetInteractable(bool on) { interactable = on; }
    State currentState() const;
    bool isPointerInside() const { return pointersInside_ > 0; }
    bool isPointerDown() const { return pointersDown_ > 0; }
    Graphic* graphic();

    uint32_t pointerEvents() const override {
        return kPointerEnter | kPointerExit | kPointerDown | kPointerUp;
    }
    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The interface's layout tells each widget whether its canvas groups let it work.
    void SetGroupsAllowInteraction(bool allow) { groupsAllow_ = allow; }
    // A press animation's shrink for the widget and its children (1 = none).
    virtual float visualScale() const { return 1.f; }

protected:
    void ApplyState(bool instant);

private:
    Color TargetTint(State s) const;
    LocalRef<Graphic> ownGraphic_;
    bool groupsAllow_ = true;
    int pointersInside_ = 0;
    int pointersDown_ = 0;
    // Colour fade on unscaled time.
    Color fadeFrom_ = Color::White(), fadeTo_ = Color::White();
    float fadeT_ = 1;
    bool haveApplied_ = false;
    State appliedState_ = State::Normal;
    Handle<Sprite> swapSprites_[3];  // highlighted, pressed, disabled
    bool swapResolved_ = false;
};

}  // namespace engine
