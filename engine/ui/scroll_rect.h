#pragma once
#include "engine/core/type_registry.h"
#include "engine/ui/event.h"
#include "engine/ui/local_ref.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class RectTransform;

// Scrolls its content inside its viewport by drag and by the wheel. A released drag keeps
// moving with `velocity`, which decays by decelerationRate per second; past the edges the content
// stretches like rubber and springs back (Elastic), stops (Clamped) or goes on (Unrestricted).
// velocity and the normalised position can be read and set at any time, so a carousel can stop
// the motion and snap to an entry itself. Positions and velocity are in the viewport's units;
// the motion runs on real time, so menus scroll while the game is paused.
class ScrollRect : public UIBehaviour {
    LW_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // the own rectangle when not set
    bool interactable = true;        // off: drags and the wheel do nothing (motion still settles)
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after a second
    float scrollSensitivity = 40;     // viewport units per wheel notch
    Vec2 velocity;
    Event<Vec2> onValueChanged;  // the normalised position, when the content moved

    bool dragging() const { return dragging_; }
    void StopMovement() { velocity = {}; }
    // 0 shows the left (bottom) end of the content, 1 the right (top) end.
    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);

    uint32_t pointerEvents() const override { return kInitializePotentialDrag | kDragEvents | kScroll; }
    void OnInitializePotentialDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* ViewRect();
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 p);
    void SetNormalizedAxis(int axis, float v);

    UiRect viewBounds_;     // in the viewport's space
    UiRect contentBounds_;  // the content, in the viewport's space
    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 prevPosition_;
    bool havePrev_ = false;
    LocalRef<RectTransform> ownRect_;
};

}  // namespace engine
