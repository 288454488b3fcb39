/*
 * Lists the stages of a live card, stored as 32-bit integers.
 */
#pragma once
#include <cstdint>

namespace CardManagement {

enum class CardState : int32_t { Cooling = 0, WaitMoney = 1, Ready = 2 };

}  // namespace CardManagement
