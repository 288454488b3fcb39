#pragma once
#include <cstdint>

namespace CardManagement {

// Currency of a card's shop price.
enum class RequireMoneyType : int32_t {
    ZS = 0,    // ZiShu
    Star = 1,  // stars
};

}  // namespace CardManagement
