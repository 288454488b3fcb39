/*
 * Fills an image over a span of unscaled time, then hides its object and calls OnCompleted.
 * StartProgress arms it, Update advances it, and ResetProgress ends it without calling
 * OnCompleted.
 */
#include "game/battle/spawn_progress_bar.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"

void ProgressBar::SetValue(float v) {
    value_ = std::clamp(v, 0.f, 100.f);
    engine::SceneObject* o = _image.Get();
    auto* img = (o ? o : &gameObject())->GetComponent<engine::Image>();
    // A value of 25 with _maxValue 50 fills half the image.
    const float maxValue = std::clamp(_maxValue, 1.f, 100.f);
    if (img) img->fillAmount = std::clamp(value_ / maxValue, 0.f, 1.f);
}

void ProgressBar::StartProgress(float duration) {
    gameObject().SetActive(true);
    SetValue(0);
    duration_ = duration;
    elapsed_ = 0;
    running_ = true;
    // A pause of no length is over at once.
    if (duration_ <= 0) Update();
}

void ProgressBar::ResetProgress() {
    SetValue(0);
    running_ = false;
    gameObject().SetActive(false);
}

void ProgressBar::Update() {
    if (!running_) return;
    if (elapsed_ < duration_) {
        // At 5 of 20 seconds the value is 25.
        SetValue(static_cast<float>(100.0 * elapsed_ / duration_));
        elapsed_ += engine::Time::unscaledDeltaTime();
        return;
    }
    // Cleared before the callback, which may itself reset or restart this bar.
    running_ = false;
    SetValue(100);
    gameObject().SetActive(false);
    if (OnCompleted) OnCompleted();
}

LW_REGISTER(ProgressBar) {
    t.Field("_maxValue", &ProgressBar::_maxValue);
    t.Field("_image", &ProgressBar::_image);
    t.Method("ResetProgress", &ProgressBar::ResetProgress);
}
