/*
 * Keeps a page's visibility in step with the toggle on its own object: the listener added at
 * creation follows later changes, and Start applies the state the toggle already has, without a
 * click sound.
 */
#include "game/frontend/tab_toggle.h"

#include "engine/core/scene_object.h"
#include "engine/ui/toggle.h"
#include "game/frontend/frontend_links.h"

LW_REGISTER(TabToggle) {
    t.Field("page", &TabToggle::page);
}

void TabToggle::OnCreate() {
    auto* toggle = GetComponent<engine::Toggle>();
    if (!toggle) return;
    // The listener holds a handle instead of `this`, so a call after the tab is gone does nothing.
    toggle->onValueChanged.AddListener([h = engine::Handle<TabToggle>(this)](bool on) {
        if (TabToggle* tab = h.Get()) {
            if (on) frontendlink::ClickSound();
            tab->Show(on);
        }
    });
}

void TabToggle::Start() {
    if (const auto* toggle = GetComponent<engine::Toggle>()) Show(toggle->isOn);
}

void TabToggle::Show(bool on) {
    if (engine::SceneObject* p = page.Get(); p && p->activeSelf() != on) p->SetActive(on);
}
