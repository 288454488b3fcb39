/*
 * Registers FogArea without fields, since its damage bonus is a compile-time constant.
 */
#include "game/projectiles/fog_area.h"

namespace BulletManagement {
LW_REGISTER(FogArea) {}
}  // namespace BulletManagement
