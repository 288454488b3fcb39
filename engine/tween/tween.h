#pragma once
#include <initializer_list>
#include <span>

#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class SceneObject;

// The tweening calls game code uses, on the running engine's tween system.
//   Tween::MovePath(obj, {p1, mid, target}, 0.6f).OnComplete([this] { Land(); });
// The path starts where the object is now and passes through every waypoint (Catmull-Rom),
// at an even speed along the curve (linear ease) unless SetEase says otherwise. Without an
// engine the calls return a finished handle.
class Tween {
public:
    static TweenHandle MovePath(SceneObject& target, std::span<const Vec3> waypoints, float duration,
                                int resolution = 10);
    static TweenHandle MovePath(SceneObject& target, std::initializer_list<Vec3> waypoints, float duration,
                                int resolution = 10) {
        return MovePath(target, std::span<const Vec3>(waypoints.begin(), waypoints.size()), duration,
                        resolution);
    }
    // A straight move to one point.
    static TweenHandle MoveTo(SceneObject& target, Vec3 to, float duration);
    // Kills every tween of the object (no callbacks); returns how many.
    static int KillAll(const SceneObject& target);
    static int activeCount();
};

}  // namespace engine
