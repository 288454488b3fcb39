/*
 * Drives a carousel of chapters that comes to rest on one entry. Each frame Update picks the
 * current chapter, from a pending nudge or else from the content's position, and once scrolling is
 * slow enough pulls the content to that chapter's rest position. OnSnapped then presents the
 * chapter, its introduction and, if unlocked, the select button; Unsnap takes the introduction and
 * button away when movement begins again. isSnapped tells the two states apart, nudgeTarget_ holds
 * the chapter asked for by key or button, with -1 for none, and currentItemIndex is what loading a
 * level scene goes by.
 */
#include "game/frontend/select_game_scene_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/light2d.h"
#include "engine/ui/button.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/data/data_manager.h"
#include "game/frontend/click_binding.h"
#include "game/frontend/frontend_links.h"

using DataManagement::DataManager;

LW_REGISTER(SelectGameSceneManager) {
    t.Field("lightSource", &SelectGameSceneManager::lightSource);
    t.Field("minIntensity", &SelectGameSceneManager::minIntensity);
    t.Field("maxIntensity", &SelectGameSceneManager::maxIntensity);
    t.Field("itemShowViews", &SelectGameSceneManager::itemShowViews);
    t.Field("itemImages", &SelectGameSceneManager::itemImages);
    t.Field("scrollRect", &SelectGameSceneManager::scrollRect);
    t.Field("contentPanal", &SelectGameSceneManager::contentPanal);
    t.Field("sampleListItem", &SelectGameSceneManager::sampleListItem);
    t.Field("HLG", &SelectGameSceneManager::HLG);
    t.Field("itemIntroduction", &SelectGameSceneManager::itemIntroduction);
    t.Field("selectButton", &SelectGameSceneManager::selectButton);
    t.Field("scenesName", &SelectGameSceneManager::scenesName);
    t.Field("unlockConditions", &SelectGameSceneManager::unlockConditions);
    t.Field("snapForce", &SelectGameSceneManager::snapForce);
    t.Field("stopSpeed", &SelectGameSceneManager::stopSpeed);
    t.Field("returnSceneName", &SelectGameSceneManager::returnSceneName);
    t.Method("LoadSelectLevelScene", &SelectGameSceneManager::LoadSelectLevelScene);
    t.Method("SelectButtonController", &SelectGameSceneManager::SelectButtonController);
    t.Method("ReturnHomeMenu", &SelectGameSceneManager::ReturnHomeMenu);
    t.Method("PreviousChapter", &SelectGameSceneManager::PreviousChapter);
    t.Method("NextChapter", &SelectGameSceneManager::NextChapter);
}

namespace {
constexpr float kRestingScale = 0.8f;
constexpr float kLightFadeSeconds = 1.f;

void SetShown(engine::SceneObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

engine::Handle<SelectGameSceneManager>& SelectGameSceneManager::InstanceHandle() {
    static engine::Handle<SelectGameSceneManager> h;
    return h;
}

SelectGameSceneManager* SelectGameSceneManager::Instance() {
    return InstanceHandle().Get();
}

void SelectGameSceneManager::OnCreate() {
    // The newest instance takes over the handle; OnDestroy clears it only if it still points to
    // the instance being destroyed, so an old one cannot remove its successor.
    InstanceHandle().Reset(this);
    if (auto* b = selectButton.Get())
        frontendlink::OnClick(b, this, [](SelectGameSceneManager& m) { m.LoadSelectLevelScene(); });
}

void SelectGameSceneManager::OnDestroy() {
    if (InstanceHandle().Get() == this) InstanceHandle().Reset();
}

void SelectGameSceneManager::Start() {
    const int n = ChapterCount();
    for (int i = 0; i < n; ++i) {
        SetShown(itemShowViews[static_cast<size_t>(i)].Get(), false);
        SetShown(itemIntroduction[static_cast<size_t>(i)].Get(), false);
        SetPictureScale(i, kRestingScale);
    }
    // Starts unsettled, so that Update moves to the nearest chapter and OnSnapped presents it.
    isSnapped = false;
    if (auto* b = selectButton.Get()) SetShown(&b->gameObject(), true);
    for (int i = 0; i < n; ++i)
        if (engine::Image* img = itemImages[static_cast<size_t>(i)].Get())
            if (engine::Transform* lock = img->transform().GetChild(1))
                SetShown(&lock->gameObject(), !IsUnlocked(i));
    frontendlink::SetLoadCompleted();
}

int SelectGameSceneManager::ChapterCount() const {
    // Lists of different lengths: only the chapters every list knows.
    size_t n = std::min({itemShowViews.size(), itemImages.size(), itemIntroduction.size(), scenesName.size(),
                         unlockConditions.size()});
    return static_cast<int>(n);
}

// A condition pairs a scene number x, 1 to 4, with the level y that must have been reached there:
// (2, 5) asks whether the level of scene index 1 is at least 5. A bad index, a missing data
// manager or an x outside the range means locked.
bool SelectGameSceneManager::IsUnlocked(int index) const {
    if (index < 0 || index >= ChapterCount()) return false;
    const DataManager* dm = DataManager::Instance();
    if (!dm) return false;
    const engine::Vec2 c = unlockConditions[static_cast<size_t>(index)];
    // Clamped before rounding, so that a huge value cannot overflow the int.
    const int x = engine::Mathf::RoundToInt(engine::Mathf::Clamp(c.x, -1.f, 100.f));
    const int y = engine::Mathf::RoundToInt(engine::Mathf::Clamp(c.y, -1.f, 1000.f));
    if (x < 1 || x > 4) return false;
    return dm->GetTargetGameLevel(x - 1) >= y;
}

// The distance from one entry to the next. Missing parts count as 0 and a result that is not
// finite becomes 0, which NearestIndex tests for before it divides.
float SelectGameSceneManager::EntryStep() const {
    const engine::RectTransform* sample = sampleListItem.Get();
    const engine::HorizontalLayoutGroup* hlg = HLG.Get();
    const float width = sample ? sample->rect().width : 0.f;
    const float spacing = hlg ? hlg->spacing : 0.f;
    const float step = width + spacing;
    return std::isfinite(step) ? step : 0.f;
}

float SelectGameSceneManager::RestPosition(int index) const {
    // The content moves left to show later entries: with a step of 300, index 2 rests at -600.
    return -EntryStep() * static_cast<float>(index);
}

int SelectGameSceneManager::NearestIndex(float contentX) const {
    const int n = ChapterCount();
    const float step = EntryStep();
    if (n <= 0 || step <= 0) return 0;  // a zero step never divides
    float at = -contentX / step;
    if (!std::isfinite(at)) return 0;
    // Clamped before rounding, so content dragged past either end still maps to the first or last
    // chapter. With a step of 300, x = -700 gives about 2.33 and so chapter 2.
    at = engine::Mathf::Clamp(at, 0.f, static_cast<float>(n - 1));
    return engine::Mathf::RoundToInt(at);  // halves to even
}

void SelectGameSceneManager::SelectButtonController() {
    if (auto* b = selectButton.Get()) SetShown(&b->gameObject(), IsUnlocked(currentItemIndex));
}

void SelectGameSceneManager::LoadSelectLevelScene() {
    frontendlink::ClickSound();
    // Asked again now: the carousel may have been dragged onto a locked chapter since it rested.
    const int i = currentItemIndex;
    if (!IsUnlocked(i)) return;
    const std::string& name = scenesName[static_cast<size_t>(i)];
    // A chapter without a scene name makes the click sound and goes nowhere.
    if (!name.empty()) frontendlink::LoadScene(name);
}

void SelectGameSceneManager::ReturnHomeMenu() {
    frontendlink::ClickSound();
    frontendlink::LoadScene(returnSceneName);
}

void SelectGameSceneManager::Nudge(int direction) {
    const int n = ChapterCount();
    if (n <= 0) return;
    // Counts from the pending target when there is one, so quick presses add up: two steps forward
    // from chapter 1 aim at 3, even if the content has hardly moved.
    const int from = nudgeTarget_ >= 0 ? nudgeTarget_ : currentItemIndex;
    const int to = std::clamp(from + (direction < 0 ? -1 : 1), 0, n - 1);
    // At either end a settled carousel stays as it is, without replaying the page sound and the
    // light.
    if (to == from && isSnapped) return;
    nudgeTarget_ = to;
    Unsnap();
}

void SelectGameSceneManager::PreviousChapter() {
    frontendlink::ClickSound();
    Nudge(-1);
}

void SelectGameSceneManager::NextChapter() {
    frontendlink::ClickSound();
    Nudge(+1);
}

float SelectGameSceneManager::ContentX() const {
    engine::RectTransform* c = contentPanal.Get();
    return c ? c->GetAnchoredPosition().x : 0.f;
}

void SelectGameSceneManager::SetContentX(float x) {
    if (engine::RectTransform* c = contentPanal.Get()) {
        // Reads the whole position first, so the vertical part is kept.
        engine::Vec2 p = c->GetAnchoredPosition();
        p.x = x;
        c->SetAnchoredPosition(p);
    }
}

// Changes the height alone; a picture at rest is 0.8 of its full height and as wide as the current
// one.
void SelectGameSceneManager::SetPictureScale(int index, float y) {
    if (index < 0 || index >= static_cast<int>(itemImages.size())) return;
    if (engine::Image* img = itemImages[static_cast<size_t>(index)].Get())
        img->transform().SetLocalScale({1, y, 1});
}

void SelectGameSceneManager::FadeLight(float dt) {
    if (!isChangeLightIntensity) return;
    smoothChangeTimer += dt;
    engine::Light2D* light = lightSource.Get();
    if (smoothChangeTimer <= kLightFadeSeconds) {
        // The timer doubles as the fraction because the fade lasts one second: from 0.2 to 1.0,
        // 0.25 seconds give 0.4.
        if (light) light->intensity = minIntensity + smoothChangeTimer * (maxIntensity - minIntensity);
    } else {
        // Sets the end value exactly, since the last step inside the second may stop short of it.
        if (light) light->intensity = maxIntensity;
        isChangeLightIntensity = false;
    }
}

void SelectGameSceneManager::OnSnapped() {
    const int n = ChapterCount();
    // Uses currentItemIndex, which Update has already set to the chapter being settled on.
    SelectButtonController();
    frontendlink::PageTurningSound();
    for (int i = 0; i < n; ++i) {
        const bool current = i == currentItemIndex;
        SetShown(itemShowViews[static_cast<size_t>(i)].Get(), current);
        SetShown(itemIntroduction[static_cast<size_t>(i)].Get(), current);
        SetPictureScale(i, current ? 1.f : kRestingScale);
    }
    // The light goes dark now, and FadeLight raises it from minIntensity beginning with the next
    // Update.
    if (engine::Light2D* light = lightSource.Get()) light->intensity = 0;
    smoothChangeTimer = 0;
    isChangeLightIntensity = true;
    isSnapped = true;
    // The nudge is done. The content now sits on the chapter's rest position, so NearestIndex
    // finds the same chapter without it.
    nudgeTarget_ = -1;
}

// Returns the pictures to their resting height and hides the introductions and the button. The
// last chapter's show view stays up until OnSnapped replaces it. Clearing snapSpeed makes the next
// pull start gently.
void SelectGameSceneManager::Unsnap() {
    if (auto* b = selectButton.Get()) SetShown(&b->gameObject(), false);
    const int n = ChapterCount();
    for (int i = 0; i < n; ++i) {
        SetShown(itemIntroduction[static_cast<size_t>(i)].Get(), false);
        SetPictureScale(i, kRestingScale);
    }
    isSnapped = false;
    snapSpeed = 0;
}

void SelectGameSceneManager::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    FadeLight(dt);
    if (frontendlink::BackPressed()) {
        ReturnHomeMenu();
        return;
    }
    // Keys are ignored once a scene change is under way, so they cannot move the carousel or ask
    // for a second change.
    if (!frontendlink::SceneChanging()) {
        if (engine::Input::GetKeyDown(engine::Key::LeftArrow)) Nudge(-1);
        if (engine::Input::GetKeyDown(engine::Key::RightArrow)) Nudge(+1);
        if (engine::Input::GetKeyDown(engine::Key::Return) && isSnapped && IsUnlocked(currentItemIndex))
            LoadSelectLevelScene();
    }

    const int n = ChapterCount();
    if (n == 0 || !contentPanal) return;
    const float x = ContentX();
    engine::ScrollRect* sr = scrollRect.Get();

    if (sr && sr->dragging()) {
        // The content follows the finger; it rests again once let go.
        nudgeTarget_ = -1;
        currentItemIndex = NearestIndex(x);
        // Touching the content without moving it keeps the chapter settled; the first real shift
        // unsettles it.
        if (isSnapped && x != RestPosition(currentItemIndex)) Unsnap();
        return;
    }
    // A pending nudge wins over the nearest chapter; otherwise the content would be pulled
    // straight back to the one it is leaving.
    currentItemIndex = nudgeTarget_ >= 0 ? std::min(nudgeTarget_, n - 1) : NearestIndex(x);

    const float speed = sr ? std::fabs(sr->velocity.x) : 0.f;
    // Without a scroll rect the speed is 0, so the pull starts at once. It needs a stopSpeed above
    // 0, because speed is never negative.
    if (speed < stopSpeed) {
        if (isSnapped) return;
        if (sr) sr->StopMovement();
        // snapSpeed is the distance allowed in this frame, and it grows: with snapForce 100 and
        // frames of 0.02 seconds the steps are 2, 4, 6 and so on.
        snapSpeed += snapForce * dt;
        const float rest = RestPosition(currentItemIndex);
        const float nx = engine::Mathf::MoveTowards(x, rest, snapSpeed);
        SetContentX(nx);
        // The exact comparison works because MoveTowards returns the target itself once it is
        // within reach.
        if (nx == rest) OnSnapped();
    } else if (speed > stopSpeed) {
        // A fast scroll overrides the nudge, and the chapter is chosen by position again when it
        // slows down.
        nudgeTarget_ = -1;
        Unsnap();
    }
}
