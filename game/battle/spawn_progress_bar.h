#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

// The pause bar between waves: fills over a duration of real time (it runs while the game is
// paused or at double speed too) and then hides itself and reports completion.
class ProgressBar : public engine::Component {
    LW_COMPONENT(ProgressBar)
public:
    float _maxValue = 100;
    engine::Handle<engine::SceneObject> _image;  // an image with fill; the own object by default
    std::function<void()> OnCompleted;

    float value() const { return value_; }
    void SetValue(float v);
    void StartProgress(float duration);
    void ResetProgress();
    bool isRunning() const { return running_; }

    void OnDisable() override { running_ = false; }
    void Update() override;

private:
    float value_ = 100;
    float duration_ = 0;
    double elapsed_ = 0;
    bool running_ = false;
};
