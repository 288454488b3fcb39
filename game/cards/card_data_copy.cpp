/*
 * Copies a record by its real kind, since copying through the base type would slice off the fields
 * of a defender or prop.
 */
#include "game/cards/card_data_copy.h"

#include "game/data/character_data.h"
#include "game/data/prop_data.h"

namespace CardManagement {
std::shared_ptr<const CardData> CopyCardData(const CardData& data) {
    if (data.IsCharacter()) return std::make_shared<CharacterData>(static_cast<const CharacterData&>(data));
    if (auto* p = dynamic_cast<const PropData*>(&data)) return std::make_shared<PropData>(*p);
    return std::make_shared<CardData>(data);
}
}  // namespace CardManagement
