/*
 * Wires the button on its own object, once at creation, to a click sound and a change to
 * sceneName.
 */
#include "game/frontend/scene_loader.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/frontend/click_binding.h"
#include "game/frontend/frontend_links.h"

LW_REGISTER(SceneLoader) {
    t.Field("sceneName", &SceneLoader::sceneName);
    t.Method("LoadToTargetScene", &SceneLoader::LoadToTargetScene);
}

void SceneLoader::OnCreate() {
    frontendlink::OnClick(GetComponent<engine::Button>(), this,
                          [](SceneLoader& s) { s.LoadToTargetScene(); });
}

void SceneLoader::LoadToTargetScene() {
    frontendlink::ClickSound();
    // The name is read at the click, so a sceneName changed after OnCreate still takes effect.
    frontendlink::LoadScene(sceneName);
}
