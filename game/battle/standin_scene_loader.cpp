/*
 * Switches scenes by name through one component that lives in the persistent scene. EnsureCreated
 * returns the registered loader or builds it, and LoadToTargetScene checks the name before passing
 * it to the engine. The shared instance_ handle ties these together, with OnCreate and OnDestroy
 * keeping it on the first loader.
 */
#include "game/battle/standin_scene_loader.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

engine::Handle<StandinSceneLoader> StandinSceneLoader::instance_;

StandinSceneLoader* StandinSceneLoader::EnsureCreated() {
    if (StandinSceneLoader* l = Instance()) return l;
    engine::Engine* e = engine::Engine::current();
    if (!e || !e->scenes().persistentScene()) return nullptr;
    engine::SceneObject* o = e->scenes().persistentScene()->CreateObject("SceneLoadManager");
    return o ? o->AddComponent<StandinSceneLoader>() : nullptr;
}

void StandinSceneLoader::OnCreate() {
    // A second loader destroys its own object and leaves instance_ alone, so the first one stays
    // registered.
    if (StandinSceneLoader* other = Instance(); other && other != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance_ = engine::Handle<StandinSceneLoader>(this);
}

void StandinSceneLoader::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

bool StandinSceneLoader::LoadToTargetScene(const std::string& targetName) {
    engine::Engine* e = engine::Engine::current();
    if (!e || !e->scenes().Exists(targetName)) {
        engine::Log::Warn("scene loader: no scene named '%s'", targetName.c_str());
        return false;
    }
    isLoadCompleted = false;
    // Counts requests for scenes that exist, whatever LoadScene then returns.
    ++loads_;
    return e->scenes().LoadScene(targetName);
}

LW_REGISTER(StandinSceneLoader) {}
