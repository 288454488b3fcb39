#pragma once
#include <limits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider2d.h"

// The board-wide detection area: which enemies are on the field, and which is nearest to
// startPoint. Entries follow trigger enter and exit, and an entry whose enemy was parked,
// converted or marked untrackable is dropped at the next query even if no exit came.
class SearchAllTargetsInMap : public engine::Component {
    LW_COMPONENT(SearchAllTargetsInMap)
public:
    engine::Handle<engine::SceneObject> startPoint;
    engine::Handle<engine::SceneObject> nearestTarget;
    float minDistance = std::numeric_limits<float>::infinity();

    bool CheckTargetInRange();
    engine::SceneObject* GetNearestTarget();

    // What the trigger callbacks do, callable with the object itself.
    void TargetEntered(engine::SceneObject& obj);
    void TargetLeft(engine::SceneObject& obj);
    int targetCount();

    void OnCreate() override;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void Prune();
    static bool StillTrackable(const engine::SceneObject& obj);
    std::vector<engine::Handle<engine::SceneObject>> targetsInRange;  // life handles, entry order
};
