#pragma once

#include "game/data/card_data.h"

namespace CardManagement {

// A prop card; everything it needs is in CardData.
struct PropData : CardData {};

}  // namespace CardManagement
