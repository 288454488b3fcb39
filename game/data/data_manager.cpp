/*
 * Creates the one data manager, feeds it its configuration and saves the player's record at quit.
 * EnsureCreated adds the component to the persistent scene, and OnCreate claims the shared handle,
 * loads the resources and runs Initialize from DataStore. Other code reaches the result through
 * Instance().
 */
#include "game/data/data_manager.h"

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"

namespace DataManagement {

LW_REGISTER(DataManager) {}

// A function-local static is constructed at first use, so it does not depend on the initialization
// order of other globals.
engine::Handle<DataManager>& DataManager::InstanceHandle() {
    static engine::Handle<DataManager> instance;
    return instance;
}

DataManager* DataManager::Instance() {
    return InstanceHandle().Get();
}

bool DataManager::EnsureCreated() {
    if (DataManager* existing = Instance()) return existing->IsReady();
    engine::Engine* eng = engine::Engine::current();
    if (!eng || !eng->scenes().persistentScene()) {
        engine::Log::Error("DataManager: no engine to create it in");
        return false;
    }
    engine::SceneObject* obj = eng->scenes().persistentScene()->CreateObject("DataManager");
    DataManager* dm = obj ? obj->AddComponent<DataManager>() : nullptr;
    // Initialize, which makes the store ready, is called from OnCreate. The result is therefore
    // true only if OnCreate has run, claimed the handle and succeeded.
    return dm && Instance() == dm && dm->IsReady();
}

void DataManager::OnCreate() {
    // One instance for the whole run.
    if (DataManager* existing = Instance(); existing && existing != this) {
        // A second copy leaves before loading, so it cannot run Initialize again over the shared
        // card records.
        engine::Destroy(&gameObject());
        return;
    }
    // Claimed before loading, so Instance() already finds this object while Initialize runs.
    InstanceHandle().Reset(this);
    // Only this object outlives the scene, not whatever menu object it was made under.
    if (transform().parent()) transform().SetParent(nullptr);
    engine::DontDestroyOnLoad(&gameObject());

    DataSources sources;
    sources.cards = engine::Resources::Load<CardManagement::CardDataConfig>(dataPath);
    sources.enemies = engine::Resources::Load<EnemyDataConfig>(enemyDataPath);
    sources.levels = engine::Resources::Load<LevelDataManagement::LevelDataConfig>(levelDataPath);
    if (!Initialize(sources)) {
        // Without its configuration the game cannot run; stop before any scene shows.
        engine::Log::Error("Lanewarden cannot start: %s", StartupError().c_str());
        engine::Application::Quit();
    }
}

// The identity check keeps a duplicate from writing its own record over the real one, and a store
// that failed to start has nothing worth saving.
void DataManager::OnApplicationQuit() {
    if (Instance() == this && IsReady()) UpdatePlayerData();
}

}  // namespace DataManagement
