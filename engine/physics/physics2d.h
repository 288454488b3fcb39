#pragma once
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/raycast_hit2d.h"

namespace engine {

class Collider2D;

// Whether a ray cast reports the collider its origin lies in (at distance 0).
enum class StartInColliders : uint8_t { UseSetting, Report, Ignore };

// Settings and queries of the current engine's 2D physics. Queries see triggers too, and
// see bodies where the last step (or SyncTransforms) left them. Without an engine they
// find nothing and settings read as defaults.
class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t kIgnoreRaycastLayer = 2;
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr float kMaxRayLength = 1000.f;  // an unlimited ray reaches this far

    // Ray casts that start inside a collider report it, unless a query says otherwise.
    // Each new engine sets this back to true.
    static inline bool queriesStartInColliders = true;

    static Vec2 gravity();
    static void SetGravity(Vec2 g);

    // The collision matrix; a change refilters the pairs at the next step.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool IgnoreLayerCollision(std::string_view a, std::string_view b,
                                     bool ignore = true);  // false: unknown name
    static bool GetIgnoreLayerCollision(int a, int b);
    static bool GetIgnoreLayerCollision(std::string_view a, std::string_view b);
    static uint32_t GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, uint32_t mask);

    // The nearest hit along the ray, or an empty hit.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                uint32_t layerMask = kDefaultRaycastLayers,
                                StartInColliders start = StartInColliders::UseSetting);
    // Every hit, nearest first, into `results` (cleared first; no allocation while it has room).
    static int RaycastAll(Vec2 origin, Vec2 direction, std::vector<RaycastHit2D>& results,
                          float distance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                          StartInColliders start = StartInColliders::UseSetting);
    // Raycast(origin, {1, 0}, distance, layerMask) for the many rays that run along the same
    // row: the row is cast once, and the cast kept until the world changes (a step, a body
    // switched or moved), so each further ray along it costs a search in a short list.
    static RaycastHit2D RaycastRow(Vec2 origin, float distance = kInfinity,
                                   uint32_t layerMask = kDefaultRaycastLayers,
                                   StartInColliders start = StartInColliders::UseSetting);
    static RaycastHit2D Linecast(Vec2 from, Vec2 to, uint32_t layerMask = kDefaultRaycastLayers,
                                 StartInColliders start = StartInColliders::UseSetting);

    // Overlaps: the first collider found, or all of them into `results` (cleared first).
    static Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kDefaultRaycastLayers);
    static int OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& results,
                                uint32_t layerMask = kDefaultRaycastLayers);
    static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
    static int OverlapPointAll(Vec2 point, std::vector<Collider2D*>& results,
                               uint32_t layerMask = kDefaultRaycastLayers);
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angleDegrees = 0,
                                  uint32_t layerMask = kDefaultRaycastLayers);
    static int OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, std::vector<Collider2D*>& results,
                             uint32_t layerMask = kDefaultRaycastLayers);

    // Moves bodies to where code put their transforms now, rather than at the next step.
    static void SyncTransforms();
};

}  // namespace engine
