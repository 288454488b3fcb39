/*
 * Forwards menu requests to the sound manager and scene loader. Each call looks its manager up
 * again and keeps no pointer, so one that appears later is used from then on.
 */
#include "game/frontend/frontend_links.h"

#include "engine/input/input.h"
#include "game/frontend/scene_load_manager.h"
#include "game/sound/sound_manager.h"

namespace frontendlink {

void ClickSound() {
    if (SoundManager* s = SoundManager::Instance()) s->ButtonClickClip();
}

void PageTurningSound() {
    if (SoundManager* s = SoundManager::Instance()) s->PageTurningClip();
}

void ZiShuSound() {
    if (SoundManager* s = SoundManager::Instance()) s->CollectZiShuClip();
}

bool LoadScene(std::string_view sceneName) {
    SceneLoadManager* loader = SceneLoadManager::Instance();
    return loader && loader->LoadToTargetScene(sceneName);
}

void SetLoadCompleted() {
    if (SceneLoadManager* loader = SceneLoadManager::Instance()) loader->SetIsLoadCompleted(true);
}

bool SceneChanging() {
    const SceneLoadManager* loader = SceneLoadManager::Instance();
    // No loader means no change is under way, so BackPressed still answers.
    return loader && loader->isLoading();
}

bool BackPressed() {
    // A press during a scene change is dropped, not saved: GetKeyDown holds only for the frame the
    // key went down.
    return engine::Input::GetKeyDown(engine::Key::Escape) && !SceneChanging();
}

}  // namespace frontendlink
