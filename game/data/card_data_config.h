#pragma once
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "game/data/character_data.h"
#include "game/data/id_map.h"
#include "game/data/prop_data.h"

namespace CardManagement {

// The card resource "DataConfig/CardDataConfig": every defender and prop card in display order.
// Defender IDs are 100 + position, prop IDs 200 + position.
struct CardDataConfig {
    static constexpr int kFirstCharacterId = 100;
    static constexpr int kFirstPropId = 200;

    std::vector<CharacterData> charactersData;
    std::vector<PropData> propsData;

    // Maps onto the records themselves, in list order. A repeated ID keeps its first record
    // (and is logged), so a lookup never lands on an arbitrary one.
    DataManagement::IdMap<CharacterData> GetCharactersDataDic();
    DataManagement::IdMap<PropData> GetPropsDataDic();
    DataManagement::IdMap<CardData> GetCardsDataDic();  // characters, then props

    // Repeated IDs and IDs that break the 100 + position / 200 + position rule.
    std::vector<std::string> CheckIds() const;

    static bool FromValue(const engine::Value& v, CardDataConfig& out, std::string& error);
};

}  // namespace CardManagement
