#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

class SearchAllTargetsInMap;

// The board of a battle scene: the enemy queries over the whole field and the board's anchors.
class MapManager : public engine::Component {
    LW_COMPONENT(MapManager)
public:
    static constexpr float kDefaultLeftX = -16;
    static MapManager* Instance() { return instance_.Get(); }

    engine::Handle<engine::SceneObject> targetDetector;  // carries SearchAllTargetsInMap
    engine::Handle<engine::SceneObject> leftTopAnchor;
    engine::Handle<engine::SceneObject> leftDownAnchor;
    float x_LeftPosition = kDefaultLeftX;  // x of the leftmost column
    engine::Handle<engine::SceneObject> nearestTarget;

    // True when at least one enemy is on the field.
    bool SearchTarget();
    // The enemy nearest to the detector's start point, also kept in nearestTarget.
    engine::SceneObject* SetNearestTarget();
    SearchAllTargetsInMap* detector() const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    static engine::Handle<MapManager> instance_;
};
