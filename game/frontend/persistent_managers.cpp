/*
 * Makes whichever of the three managers has no instance yet, so repeated calls add nothing, and
 * reports whether the data manager is ready.
 */
#include "game/frontend/persistent_managers.h"

#include "engine/core/scene_object.h"
#include "engine/resources/templates.h"
#include "game/data/data_manager.h"
#include "game/frontend/scene_load_manager.h"
#include "game/sound/sound_manager.h"

bool EnsurePersistentManagers() {
    if (!DataManagement::DataManager::Instance())
        engine::Templates::Instantiate(frontendtemplates::kDataManager);
    if (!SoundManager::Instance()) engine::Templates::Instantiate(frontendtemplates::kSoundManager);
    if (!SceneLoadManager::Instance()) engine::Templates::Instantiate(frontendtemplates::kSceneLoadManager);
    // Looked up again, because the one from the template may have just registered itself.
    const auto* dm = DataManagement::DataManager::Instance();
    return dm && dm->IsReady();
}
