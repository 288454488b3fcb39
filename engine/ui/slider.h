#pragma once
#include "engine/ui/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue set by dragging the handle or pressing anywhere on the
// track (the value jumps there and the drag continues from it). The fill rectangle stretches
// and the handle moves with the value; onValueChanged follows every change.
class Slider : public Selectable {
    LW_COMPONENT(Slider)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Event<float> onValueChanged;

    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    uint32_t pointerEvents() const override {
        return Selectable::pointerEvents() | kInitializePotentialDrag | kBeginDrag | kDrag | kEndDrag;
    }
    void OnPointerDown(const PointerEventData& e) override;
    void OnInitializePotentialDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Set(float v, bool sendCallback);
    float Clamp(float v) const;
    void UpdateVisuals();
    RectTransform* TrackRect();
    void UpdateDrag(Vec2 screen);
    bool horizontal() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    Vec2 grabOffset_;
};

}  // namespace engine
