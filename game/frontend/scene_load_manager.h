#pragma once
#include <string>
#include <string_view>

#include "engine/animation/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace engine {
class AsyncOperation;
class Image;
class SceneObject;
class Slider;
}  // namespace engine

// The one scene loader of the game, persistent like the other managers. A scene change covers
// the screen, loads the target in the background with its activation held, runs the slider
// along curve1 for at least a second, and switches when both the shown and the real progress
// are complete. The cover lives inside the loading view, so hiding the view uncovers the new
// scene. Everything runs on unscaled time: a change asked for while the game is paused still
// finishes.
class SceneLoadManager : public engine::Component {
    LW_COMPONENT(SceneLoadManager)
public:
    static constexpr float kShownSeconds = 1.f;     // the slider's run along curve1
    static constexpr float kActivationHold = 0.5f;  // the new scene starts under the cover

    static SceneLoadManager* Instance();

    engine::AnimationCurve curve1 = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::SceneObject> loadingVew;  // child 1 shows only while loading runs
    engine::Handle<engine::Image> image;             // the cover
    float fadeSpeed = 2;
    engine::Color fadeColor{0.07f, 0.05f, 0.11f, 1};
    float currentPogress = 0;
    float realProgress = 0;

    bool IsLoadCompleted() const { return isLoadCompleted; }
    void SetIsLoadCompleted(bool value) { isLoadCompleted = value; }
    // Starts a scene change. Refused (false, with a log line) while another change runs, and
    // for a scene that does not exist, which never leaves the cover up.
    bool LoadToTargetScene(std::string_view targetName);
    // A change is under way (from the request until the view is hidden again).
    bool isLoading() const { return loading_; }
    const std::string& targetScene() const { return target_; }

    void OnCreate() override;
    void OnDestroy() override;

    bool isDuplicate() const { return duplicate_; }

private:
    engine::Routine Loading();
    float ShownProgress(float elapsed) const;
    void SetSlider(float v);
    void SetCoverAlpha(float a);
    float CoverAlpha() const;
    void ShowView(bool shown);
    void ShowExtra(bool shown);
    void Finish();

    static engine::Handle<SceneLoadManager>& InstanceHandle();
    bool isLoadCompleted = false;
    bool loading_ = false;
    bool duplicate_ = false;
    std::string target_;
    engine::Handle<engine::AsyncOperation> operation;
};
