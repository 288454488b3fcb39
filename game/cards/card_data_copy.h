#pragma once
#include <memory>

namespace CardManagement {
struct CardData;
// A copy of a card record that keeps its kind (defender or prop).
std::shared_ptr<const CardData> CopyCardData(const CardData& data);
}  // namespace CardManagement
