#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/data/data_store.h"

namespace DataManagement {

// The persistent owner of everything the player has earned. The first instance becomes
// Instance() and survives scene changes; later copies remove their own object. At creation it
// loads the configuration resources and the save file; at quit it saves.
class DataManager : public engine::Component, public DataStore {
    LW_COMPONENT(DataManager)
public:
    // The live instance, or nullptr.
    static DataManager* Instance();
    // Makes the persistent DataManager object unless one exists, so the save is loaded before
    // the first scene shows. False when it could not start (StartupError() says why).
    static bool EnsureCreated();

    void OnCreate() override;
    void OnApplicationQuit() override;

private:
    static engine::Handle<DataManager>& InstanceHandle();
};

}  // namespace DataManagement
