/*
 * Builds the small scene the UI tests drive: a 1280x720 screen, one canvas and helpers that hang
 * elements, buttons and event logs under it. The screen size is set before the canvas exists.
 */
#include "tests/engine/ui/ui_fixture.h"

#include "engine/input/screen.h"
#include "engine/render/render_system.h"

using namespace engine;

namespace uitest {

UiFixture::UiFixture() : feed(*Input::feed()) {
    Screen::SetSize(1280, 720);
    // Pixels are checked by the drawing tests alone; the rest run faster without them.
    if (RenderSystem* rs = RenderSystem::Current()) rs->SetDrawingEnabled(false);
    canvasObject = NewCanvas("Canvas", 0);
    canvas = canvasObject->GetComponent<Canvas>();
}

SceneObject* UiFixture::NewCanvas(const char* name, int sortingOrder) {
    SceneObject* o = CreateObject(name);
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return o;
}

SceneObject* UiFixture::Element(const char* name, UiRect r, SceneObject* parent, bool image) {
    SceneObject* o = CreateObject(name, &(parent ? parent : canvasObject)->transform());
    auto* rt = o->AddComponent<RectTransform>();
    // Both anchors on the parent's corner leave no stretch, so sizeDelta is the full size: {100,
    // 100, 200, 100} covers x 100 to 300 and y 100 to 200.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->sizeDelta = {r.width, r.height};
    rt->anchoredPosition = {r.x, r.y};
    if (image) o->AddComponent<Image>();
    return o;
}

Button* UiFixture::MakeButton(const char* name, UiRect r, int* clicks, SceneObject* parent) {
    SceneObject* o = Element(name, r, parent);
    auto* b = o->AddComponent<Button>();
    // The listener keeps the pointer, so the counter must live as long as clicks can arrive; null
    // adds no listener.
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
}

PointerLog* UiFixture::Log(SceneObject* o, const char* name) {
    return o->AddComponent<PointerLog>(&log, name);
}

}  // namespace uitest
