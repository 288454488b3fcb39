/*
 * Single access point for field-wide enemy queries, which it forwards to the SearchAllTargetsInMap
 * on targetDetector. Without a detector the answers are false and null.
 */
#include "game/battle/map_manager.h"

#include "engine/core/scene_object.h"
#include "game/battle/search_all_targets_in_map.h"

engine::Handle<MapManager> MapManager::instance_;

void MapManager::OnCreate() {
    instance_ = engine::Handle<MapManager>(this);
}

void MapManager::OnDestroy() {
    // Only the registered map clears the handle, so one destroyed after its successor was created
    // leaves the successor reachable.
    if (instance_.Get() == this) instance_.Reset();
}

SearchAllTargetsInMap* MapManager::detector() const {
    const engine::SceneObject* d = targetDetector.Get();
    return d ? d->GetComponent<SearchAllTargetsInMap>() : nullptr;
}

bool MapManager::SearchTarget() {
    SearchAllTargetsInMap* d = detector();
    return d && d->CheckTargetInRange();
}

engine::SceneObject* MapManager::SetNearestTarget() {
    SearchAllTargetsInMap* d = detector();
    engine::SceneObject* t = d ? d->GetNearestTarget() : nullptr;
    // Overwritten even by null, so no target of an earlier query lingers.
    nearestTarget = engine::LifeHandle(t);
    return t;
}

LW_REGISTER(MapManager) {
    t.Field("targetDetector", &MapManager::targetDetector);
    t.Field("leftTopAnchor", &MapManager::leftTopAnchor);
    t.Field("leftDownAnchor", &MapManager::leftDownAnchor);
    t.Field("x_LeftPosition", &MapManager::x_LeftPosition);
}
