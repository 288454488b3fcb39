#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/ui/animation_play_mode.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

// Shows a slider's value as a number, a whole number or a percentage.
class SliderValueDisplay : public engine::Component {
    LW_COMPONENT(SliderValueDisplay)
public:
    engine::Handle<engine::Slider> slider;
    DisplayType displayType = DisplayType::Float;
    engine::Handle<engine::Text> sliderValue;

    // Halves round to even in every mode; "" for an unknown display type.
    static std::string Format(float value, DisplayType type);
    void OnValueChanged(float value);

    void OnEnable() override;
    void Start() override;

private:
    void ShowPresent();
    bool subscribed_ = false;
};
