/*
 * Turns counts of hovering pointers and left presses into one of four states and shows that state
 * on a graphic. The pointer handlers only change the counts; the look follows at the next Update,
 * which hands over to ApplyState. That compares the current state with the last applied one and
 * starts a fade or swaps a sprite when they differ. OnEnable applies the state without a fade, and
 * OnDisable takes the look off again.
 */
#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/art/sprite.h"
#include "engine/ui/image.h"

namespace engine {

LW_REGISTER(Selectable) {
    t.Field("interactable", &Selectable::interactable);
    t.Field("transition", &Selectable::transition);
    t.Field("normalColor", &Selectable::normalColor);
    t.Field("highlightedColor", &Selectable::highlightedColor);
    t.Field("pressedColor", &Selectable::pressedColor);
    t.Field("disabledColor", &Selectable::disabledColor);
    t.Field("colorMultiplier", &Selectable::colorMultiplier);
    t.Field("fadeDuration", &Selectable::fadeDuration);
    t.Field("highlightedSprite", &Selectable::highlightedSprite);
    t.Field("pressedSprite", &Selectable::pressedSprite);
    t.Field("disabledSprite", &Selectable::disabledSprite);
    t.Field("targetGraphic", &Selectable::targetGraphic);
}

// targetGraphic is tested on every call, so assigning one later takes effect. The fallback is
// looked up once and cached; while none is found, the next call searches again.
Graphic* Selectable::graphic() {
    if (Graphic* g = targetGraphic.Get()) return g;
    Graphic* g = ownGraphic_.Get();
    if (!g && hasOwner()) {
        g = gameObject().GetComponent<Graphic>();
        ownGraphic_.Reset(g);
    }
    return g;
}

// The order sets the priority: disabled beats everything. A press held while the pointer is
// outside shows Normal (down 1, inside 0) and becomes Pressed again when it returns.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointersDown_ > 0 && pointersInside_ > 0) return State::Pressed;
    if (pointersInside_ > 0) return State::Highlighted;
    return State::Normal;
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    ++pointersInside_;
}
void Selectable::OnPointerExit(const PointerEventData&) {
    // OnEnable and OnDisable zero the counts under a resting pointer, so its exit can arrive
    // unmatched. Going to -1 would make the next enter count as 0.
    pointersInside_ = std::max(0, pointersInside_ - 1);
}

void Selectable::OnPointerDown(const PointerEventData& e) {
    if (e.button == PointerButton::Left) ++pointersDown_;
}

void Selectable::OnPointerUp(const PointerEventData& e) {
    if (e.button == PointerButton::Left) pointersDown_ = std::max(0, pointersDown_ - 1);
}

void Selectable::OnEnable() {
    pointersInside_ = pointersDown_ = 0;
    ApplyState(true);
}

void Selectable::OnDisable() {
    pointersInside_ = pointersDown_ = 0;
    if (Graphic* g = graphic()) {
        g->SetStateTint(Color::White());
        if (transition == Transition::SpriteSwap)
            if (auto* img = dynamic_cast<Image*>(g)) img->SetOverrideSprite(nullptr);
    }
    // Makes the next ApplyState set the look again, even if the state is the same as before.
    haveApplied_ = false;
}

Color Selectable::TargetTint(State s) const {
    Color c = s == State::Disabled      ? disabledColor
              : s == State::Pressed     ? pressedColor
              : s == State::Highlighted ? highlightedColor
                                        : normalColor;
    return {c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier, c.a * colorMultiplier};
}

void Selectable::ApplyState(bool instant) {
    State s = currentState();
    Graphic* g = graphic();
    if (!g) return;
    // Ends the per-frame work once the state is shown and its fade is over.
    if (haveApplied_ && s == appliedState_ && fadeT_ >= 1.f) return;
    if (!haveApplied_ || s != appliedState_) {
        haveApplied_ = true;
        appliedState_ = s;
        if (transition == Transition::ColorTint) {
            // Starting from the tint now shown keeps an interrupted fade from jumping.
            fadeFrom_ = g->stateTint();
            fadeTo_ = TargetTint(s);
            // A duration of zero or less starts finished, which skips the step that divides by it.
            fadeT_ = (instant || fadeDuration <= 0) ? 1.f : 0.f;
        } else if (transition == Transition::SpriteSwap) {
            // Names are resolved at the first swap only; later changes to them have no effect.
            if (!swapResolved_) {
                swapResolved_ = true;
                swapSprites_[0].Reset(FindUiSprite(highlightedSprite));
                swapSprites_[1].Reset(FindUiSprite(pressedSprite));
                swapSprites_[2].Reset(FindUiSprite(disabledSprite));
            }
            Sprite* swap = s == State::Highlighted ? swapSprites_[0].Get()
                           : s == State::Pressed   ? swapSprites_[1].Get()
                           : s == State::Disabled  ? swapSprites_[2].Get()
                                                   : nullptr;
            if (auto* img = dynamic_cast<Image*>(g)) img->SetOverrideSprite(swap);
            fadeT_ = 1;
            return;
        } else {
            fadeT_ = 1;
            return;
        }
    }
    if (transition != Transition::ColorTint) return;
    // With a duration of 0.1 and a frame of 0.02 s, each frame adds 0.2.
    if (!instant && fadeT_ < 1.f) fadeT_ = std::min(1.f, fadeT_ + Time::unscaledDeltaTime() / fadeDuration);
    g->SetStateTint(Color::Lerp(fadeFrom_, fadeTo_, fadeT_));
}

void Selectable::Update() {
    ApplyState(false);
}

}  // namespace engine
