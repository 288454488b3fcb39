#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/fields.h"

namespace engine {

// The named sorting layers of world drawing, back to front. A renderer draws by layer, then
// by its order within the layer, then by the order renderers were switched on.
//   Background  sky, backdrops, the board's base picture
//   Ground      cells, shadows, ground decals, ripples
//   Default     anything not placed deliberately
//   Character   defenders and their parts
//   Enemy       attackers and what they carry
//   Bullet      projectiles
//   Effect      explosions, lightning, hit sparks, pickups in flight
//   Foreground  weather overlays (rain, fog) over the field
//   UI          world-space markers and texts that must sit above the field
// The interface (screen-space canvases) always draws above all of these.
class SortingLayers {
public:
    static constexpr int16_t kBackground = 0;
    static constexpr int16_t kGround = 1;
    static constexpr int16_t kDefault = 2;
    static constexpr int16_t kCharacter = 3;
    static constexpr int16_t kEnemy = 4;
    static constexpr int16_t kBullet = 5;
    static constexpr int16_t kEffect = 6;
    static constexpr int16_t kForeground = 7;
    static constexpr int16_t kUI = 8;
    static constexpr int kCount = 9;

    // -1 when the name is not a layer (names are case-sensitive).
    static int16_t NameToID(std::string_view name);
    // "Default" for ids out of range.
    static const char* IDToName(int16_t id);
};

// A renderer's sorting layer. Reads as a layer name ("Enemy") or an index in templates.
struct SortingLayerId {
    int16_t value = SortingLayers::kDefault;
    constexpr bool operator==(const SortingLayerId&) const = default;
    // Unknown names give Default and a log line (once per call; use at load time).
    static SortingLayerId Named(std::string_view name);
};

template <>
struct FieldTraits<SortingLayerId> {
    static constexpr bool kHoldsReferences = false;
    static bool Read(const Value& v, SortingLayerId& out, ReadContext& ctx);
};

}  // namespace engine
