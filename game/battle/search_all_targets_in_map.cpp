/*
 * Maintains the list of enemies inside a trigger area and answers count, presence and nearest
 * queries from it. Trigger enter and exit add and remove entries, while each query first calls
 * Prune to drop those that stopped qualifying without an exit. Because of that, even the plain
 * queries modify the list.
 */
#include "game/battle/search_all_targets_in_map.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "game/battle/battle_links.h"

using engine::Handle;
using engine::SceneObject;

void SearchAllTargetsInMap::OnCreate() {
    targetsInRange.reserve(128);
}

// Applied both on entry and at each prune, so an enemy that changes its tag or gains the mark
// drops out at the next query.
bool SearchAllTargetsInMap::StillTrackable(const SceneObject& obj) {
    return obj.activeInHierarchy() && !obj.isDestroying() && obj.CompareTag("Enemy") &&
           !battlelink::HasDisableTrackMark(obj);
}

void SearchAllTargetsInMap::TargetEntered(SceneObject& obj) {
    if (!StillTrackable(obj)) return;
    // A repeated enter adds nothing, so targetCount counts an enemy once.
    for (auto& h : targetsInRange)
        if (h.Get() == &obj) return;
    // A life handle, so a parked and reused enemy does not return through its old entry.
    targetsInRange.push_back(engine::LifeHandle(&obj));
}

void SearchAllTargetsInMap::TargetLeft(SceneObject& obj) {
    targetsInRange.erase(std::remove_if(targetsInRange.begin(), targetsInRange.end(),
                                        [&obj](const Handle<SceneObject>& h) { return h.Get() == &obj; }),
                         targetsInRange.end());
}

void SearchAllTargetsInMap::Prune() {
    // Parking bumps the life serial, so a parked enemy's handle already reads empty.
    targetsInRange.erase(std::remove_if(targetsInRange.begin(), targetsInRange.end(),
                                        [](const Handle<SceneObject>& h) {
                                            const SceneObject* o = h.Get();
                                            // The null test comes first because StillTrackable
                                            // needs a live object.
                                            return !o || !StillTrackable(*o);
                                        }),
                         targetsInRange.end());
}

int SearchAllTargetsInMap::targetCount() {
    Prune();
    return static_cast<int>(targetsInRange.size());
}

bool SearchAllTargetsInMap::CheckTargetInRange() {
    Prune();
    return !targetsInRange.empty();
}

SceneObject* SearchAllTargetsInMap::GetNearestTarget() {
    Prune();
    // Reset for each query: with no enemies the distance stays infinite and the result is null.
    minDistance = std::numeric_limits<float>::infinity();
    nearestTarget.Reset();
    const SceneObject* from = startPoint.Get();
    // Without a startPoint, distances are measured from this object.
    const engine::Vec2 origin = from ? from->transform().position().xy() : transform().position().xy();
    SceneObject* best = nullptr;
    for (auto& h : targetsInRange) {
        // Not tested for null, since Prune has just removed the empty handles.
        SceneObject* o = h.Get();
        const float d = engine::Vec2::Distance(o->transform().position().xy(), origin);
        // Distances 5, 3, 3 select the second entry.
        if (d < minDistance) {  // strictly: on a tie the earlier entry stays
            minDistance = d;
            best = o;
        }
    }
    // Stored as a life handle, so the field reads empty once that enemy is parked.
    nearestTarget = engine::LifeHandle(best);
    return best;
}

void SearchAllTargetsInMap::OnTriggerEnter2D(engine::Collider2D& other) {
    TargetEntered(other.gameObject());
}

void SearchAllTargetsInMap::OnTriggerExit2D(engine::Collider2D& other) {
    TargetLeft(other.gameObject());
}

LW_REGISTER(SearchAllTargetsInMap) {
    t.Field("startPoint", &SearchAllTargetsInMap::startPoint);
}
