/*
 * Two-state flags for projectiles, each stored in 32 bits.
 */
#pragma once
#include <cstdint>

namespace BulletManagement {

// The contact code reads Disable as "reflected", not as "switched off".
enum class BulletState : int32_t { Disable = 0, Enable = 1 };
enum class TrackBulletState : int32_t { Disable = 0, Enable = 1 };
enum class ThorwBulletState : int32_t { Disable = 0, Enable = 1 };

}  // namespace BulletManagement
