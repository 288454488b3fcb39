#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "game/data/falling_object.h"

// The battle-wide side of the enemies: the enemies linked by the electric effect, which share
// damage, and the drop table rolled where a dropping enemy dies.
class EnemiesManager : public engine::Component {
    LW_COMPONENT(EnemiesManager)
public:
    static EnemiesManager* Instance() { return instance_.Get(); }

    EnemiesManager() = default;
    EnemiesManager(const EnemiesManager& o);

    bool isSwpanFallingObjects = true;
    std::vector<DataManagement::FallingObject> fallingObjectsData;  // the scene's drop table
    uint64_t seed = 0;                                              // 0: seeded from the clock

    // Replaces the table in use (scenes built in code set it after creation).
    void SetDropTable(const std::vector<DataManagement::FallingObject>& table);
    void AddLinkedObject(engine::SceneObject* obj);
    void RemoveLinkedObject(engine::SceneObject* obj);
    void ClearLinkedObjects();
    // Every linked enemy still on the field takes `damage`; walks a snapshot, since a death
    // takes an enemy off the list.
    void DamageLinkedTargets(int damage);
    // The dropped object, or nullptr when nothing drops.
    engine::SceneObject* SpawnRandomFallingObject(engine::Vec3 position);
    int linkedCount() const { return static_cast<int>(linkedTargetsList.size()); }
    bool IsLinked(const engine::SceneObject* obj) const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    static engine::Handle<EnemiesManager> instance_;
    std::vector<engine::Handle<engine::SceneObject>> linkedTargetsList;
    std::vector<engine::Handle<engine::SceneObject>> snapshot_;
    std::vector<DataManagement::FallingObject> fallingObjects;
    engine::Random::DoubleGenerator random_;
};
