/*
 * Defines the two-value state that attack code tests before it releases a shot.
 */
#pragma once
#include <cstdint>

namespace CharacterManagement {

enum class CharacterState : int32_t { Disable = 0, Enable = 1 };

}  // namespace CharacterManagement
