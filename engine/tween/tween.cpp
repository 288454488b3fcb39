/*
 * Forwards the static tween calls to the current tween system, falling back to an empty handle or
 * 0 when there is none.
 */
#include "engine/tween/tween.h"

#include "engine/core/log.h"
#include "engine/tween/tween_system.h"

namespace engine {

TweenHandle Tween::MovePath(SceneObject& target, std::span<const Vec3> waypoints, float duration,
                            int resolution) {
    TweenSystem* s = TweenSystem::Current();
    if (!s) {
        Log::Warn("tween: no engine is running; the tween does nothing");
        return {};
    }
    return s->MovePath(target, waypoints, duration, resolution);
}

TweenHandle Tween::MoveTo(SceneObject& target, Vec3 to, float duration) {
    // One waypoint makes a straight line, so resolution 1 is enough; Build raises it to its
    // minimum. Build also copies the point, so a span over the parameter is fine.
    return MovePath(target, std::span<const Vec3>(&to, 1), duration, 1);
}

int Tween::KillAll(const SceneObject& target) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->KillAll(target) : 0;
}

int Tween::activeCount() {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->activeCount() : 0;
}

}  // namespace engine
