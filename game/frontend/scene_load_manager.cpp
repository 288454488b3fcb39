/*
 * Carries out scene changes one at a time behind a loading view. LoadToTargetScene checks the
 * request, starts the background load with activation held and hands over to the Loading routine,
 * which fades the cover in, drives the slider, releases the new scene and calls Finish. The
 * loading_ flag spans all of this and refuses a second request meanwhile. A single instance
 * survives scene changes; a later copy destroys itself in OnCreate.
 */
#include "game/frontend/scene_load_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

LW_REGISTER(SceneLoadManager) {
    t.Field("curve1", &SceneLoadManager::curve1);
    t.Field("slider", &SceneLoadManager::slider);
    t.Field("loadingVew", &SceneLoadManager::loadingVew);
    t.Field("image", &SceneLoadManager::image);
    t.Field("fadeSpeed", &SceneLoadManager::fadeSpeed);
    t.Field("fadeColor", &SceneLoadManager::fadeColor);
}

namespace {
// A held background load reports this while it waits for activation.
constexpr float kHeldProgress = 0.9f;
}  // namespace

engine::Handle<SceneLoadManager>& SceneLoadManager::InstanceHandle() {
    static engine::Handle<SceneLoadManager> h;
    return h;
}

SceneLoadManager* SceneLoadManager::Instance() {
    return InstanceHandle().Get();
}

void SceneLoadManager::OnCreate() {
    // A copy leaves before it touches the shared handle or the view, so the first instance stays
    // registered.
    if (SceneLoadManager* existing = Instance(); existing && existing != this) {
        duplicate_ = true;
        engine::Destroy(&gameObject());
        return;
    }
    InstanceHandle().Reset(this);
    engine::DontDestroyOnLoad(&gameObject());
    SetSlider(0);
    ShowExtra(false);
    ShowView(false);
}

void SceneLoadManager::OnDestroy() {
    // A copy being destroyed must not clear the registration of the instance that remains.
    if (InstanceHandle().Get() == this) InstanceHandle().Reset();
}

bool SceneLoadManager::LoadToTargetScene(std::string_view targetName) {
    if (loading_) {
        engine::Log::Warn("scene change to %.*s ignored: %s is still loading",
                          static_cast<int>(targetName.size()), targetName.data(), target_.c_str());
        return false;
    }
    engine::Engine* e = engine::Engine::current();
    // Tested before any state changes, so a refused request leaves the view hidden and the loader
    // free for the next one.
    if (!e || !e->scenes().Exists(targetName)) {
        engine::Log::Warn("scene change ignored: no scene named '%.*s'", static_cast<int>(targetName.size()),
                          targetName.data());
        return false;
    }
    engine::AsyncOperation* op = e->scenes().LoadSceneAsync(targetName);
    if (!op) return false;
    // Holds the finished scene back; otherwise it could replace the old one before the cover and
    // the slider are done.
    op->allowSceneActivation = false;
    operation.Reset(op);
    target_.assign(targetName.data(), targetName.size());

    isLoadCompleted = false;
    currentPogress = 0;
    realProgress = 0;
    SetSlider(0);
    loading_ = true;
    ShowView(true);
    StartRoutine("Loading", Loading());
    return true;
}

engine::Routine SceneLoadManager::Loading() {
    // 1. The cover fades in; one that is already opaque stays so at once.
    float alpha = CoverAlpha();
    // With a speed of zero or less the loop below would never reach 1, so the cover turns opaque
    // at once. At speed 2 a clear cover takes half a second.
    if (fadeSpeed <= 0) alpha = 1;
    while (alpha < 1) {
        alpha += fadeSpeed * engine::Time::unscaledDeltaTime();
        if (alpha >= 1) break;
        SetCoverAlpha(alpha);
        co_await engine::NextFrame();
    }
    SetCoverAlpha(1);

    // 2.-3. The slider runs along the curve while the scene is built behind the cover.
    ShowExtra(true);
    float elapsed = 0;
    for (;;) {
        engine::AsyncOperation* op = operation.Get();
        // An operation that is gone, or that is done without reaching the held progress, counts as
        // a failed load. Finish then hides the view and frees the loader.
        if (!op || (op->isDone() && op->progress() < kHeldProgress)) {
            engine::Log::Error("scene %s could not be loaded; staying here", target_.c_str());
            Finish();
            co_return;
        }
        // Tested before the values are updated, so the completed slider stays for a frame before
        // the switch.
        if (currentPogress >= 1 && realProgress >= 1) break;
        currentPogress = ShownProgress(elapsed);
        SetSlider(currentPogress);
        elapsed += engine::Time::unscaledDeltaTime();
        // The held load stops at 0.9, so that is scaled to 1: a raw 0.45 becomes 0.5. Without the
        // scaling this loop would never end.
        realProgress = engine::Mathf::Clamp01(op->progress() / kHeldProgress);
        co_await engine::NextFrame();
    }

    // 4. The new scene replaces the old one under the cover; 5. the view goes.
    SetSlider(1);
    // Fetched again, since the operation may have gone while the routine waited.
    if (engine::AsyncOperation* op = operation.Get()) op->allowSceneActivation = true;
    co_await engine::WaitRealtime(kActivationHold);
    Finish();
}

float SceneLoadManager::ShownProgress(float elapsed) const {
    // Complete once its second is over, even where the curve ends below 1.
    if (elapsed >= kShownSeconds) return 1;
    const float t = elapsed / kShownSeconds;
    // Without a curve the slider runs evenly: 0.25 seconds show a quarter. Clamping keeps a curve
    // that overshoots inside the slider's range.
    return engine::Mathf::Clamp01(curve1.empty() ? t : curve1.Evaluate(t));
}

// The shared end of a successful and a failed change. It leaves isLoadCompleted alone; that is set
// through SetIsLoadCompleted.
void SceneLoadManager::Finish() {
    ShowExtra(false);
    ShowView(false);
    loading_ = false;
}

void SceneLoadManager::SetSlider(float v) {
    if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(v);
}

float SceneLoadManager::CoverAlpha() const {
    const engine::Image* img = image.Get();
    // A missing cover counts as opaque, so the fade is skipped and loading goes on.
    return img ? img->color.a : 1.f;
}

void SceneLoadManager::SetCoverAlpha(float a) {
    if (engine::Image* img = image.Get()) {
        // Takes just the colour from fadeColor; its own alpha is replaced.
        engine::Color c = fadeColor;
        c.a = a;
        img->color = c;
    }
}

void SceneLoadManager::ShowView(bool shown) {
    if (engine::SceneObject* v = loadingVew.Get()) v->SetActive(shown);
}

void SceneLoadManager::ShowExtra(bool shown) {
    engine::SceneObject* v = loadingVew.Get();
    engine::Transform* extra = v ? v->transform().GetChild(1) : nullptr;
    if (extra) extra->gameObject().SetActive(shown);
}
