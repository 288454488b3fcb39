/*
 * Writes a slider's value into a text. The text is refreshed on enabling and at Start, and from
 * then on by a listener on the slider; both ways go through OnValueChanged and Format.
 */
#include "game/ui/slider_value_display.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

#include "engine/core/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace {
// nearbyint follows the rounding mode, which is to-nearest-even unless someone changed it.
double RoundHalfEven(double v) {
    // The caller's rounding mode is put back afterwards. Ties go to the even neighbour: 2.5 gives
    // 2 and 3.5 gives 4.
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(old);
    return r == 0 ? 0.0 : r;  // no "-0"
}
}  // namespace

std::string SliderValueDisplay::Format(float value, DisplayType type) {
    char buf[48];
    switch (type) {
        case DisplayType::Float: {
            // Scale in double from the float's exact value so 0.125 stays a true tie.
            const double hundredths = RoundHalfEven(static_cast<double>(value) * 100.0);
            // For 0.125 the hundredths are 12.5, which round to 12 and print as 0.12.
            std::snprintf(buf, sizeof buf, "%.2f", hundredths / 100.0);
            std::string s = buf;
            // Trailing zeros go first, then a bare point: 1.50 becomes 1.5 and 100.00 becomes 100,
            // as the loop stops at the point.
            if (s.find('.') != std::string::npos) {
                while (!s.empty() && s.back() == '0')
                    s.pop_back();
                if (!s.empty() && s.back() == '.') s.pop_back();
            }
            if (s == "-0") s = "0";
            return s;
        }
        case DisplayType::Int:
            std::snprintf(buf, sizeof buf, "%.0f", RoundHalfEven(value));
            return buf;
        case DisplayType::Percentage:
            std::snprintf(buf, sizeof buf, "%.0f%%", RoundHalfEven(static_cast<double>(value) * 100.0));
            return buf;
    }
    return {};
}

void SliderValueDisplay::OnValueChanged(float value) {
    // An unknown type leaves the text as it was instead of blanking it.
    if (displayType != DisplayType::Float && displayType != DisplayType::Int &&
        displayType != DisplayType::Percentage)
        return;
    if (engine::Text* t = sliderValue.Get()) t->SetText(Format(value, displayType));
}

void SliderValueDisplay::ShowPresent() {
    if (!sliderValue.Get()) sliderValue.Reset(GetComponent<engine::Text>());
    if (engine::Slider* s = slider.Get()) OnValueChanged(s->value);
}

void SliderValueDisplay::OnEnable() {
    ShowPresent();
}

void SliderValueDisplay::Start() {
    ShowPresent();
    // Keeps a second Start from adding a second listener. The flag is set only once a slider is
    // found.
    if (subscribed_) return;
    if (engine::Slider* s = slider.Get()) {
        subscribed_ = true;
        engine::Handle<SliderValueDisplay> self(this);
        // The listener holds a handle rather than this, so a change that arrives after the display
        // is gone does nothing.
        s->onValueChanged.AddListener([self](float v) {
            if (SliderValueDisplay* d = self.Get()) d->OnValueChanged(v);
        });
    }
}

LW_REGISTER(SliderValueDisplay) {
    t.Field("slider", &SliderValueDisplay::slider);
    t.Field("sliderValue", &SliderValueDisplay::sliderValue);
}
