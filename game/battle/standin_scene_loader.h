#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

// STAND-IN until the scene loader of the front end exists: switches scenes at once, without a
// loading view. Persistent, one per run. Replace with SceneLoadManager.
class StandinSceneLoader : public engine::Component {
    LW_COMPONENT(StandinSceneLoader)
public:
    static StandinSceneLoader* Instance() { return instance_.Get(); }
    // Makes the persistent loader unless one exists.
    static StandinSceneLoader* EnsureCreated();

    bool isLoadCompleted = false;
    // False (and logged) for an unknown scene; the current scene then stays.
    bool LoadToTargetScene(const std::string& targetName);
    int loadsRequested() const { return loads_; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    static engine::Handle<StandinSceneLoader> instance_;
    int loads_ = 0;
};
