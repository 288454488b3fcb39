/*
 * Turns the card resource into typed records, checks their IDs and builds lookup maps over them.
 * FromValue parses both lists through ConfigReader, and CheckIds and the map builders then work on
 * the finished records. The maps point into the two vectors, so these must not grow, shrink or be
 * reassigned while a map is in use.
 */
#include "game/data/card_data_config.h"

#include <unordered_set>

#include "engine/core/log.h"
#include "game/data/config_reader.h"

namespace CardManagement {
namespace {

using DataManagement::ConfigReader;

void ReadCard(ConfigReader& r, CardData& c) {
    r.String("name", c.name);
    r.String("description", c.description);
    r.Name("icon", c.icon);
    r.Name("contentIcon", c.contentIcon);
    r.Int("id", c.id);
    r.Int("place_CD", c.place_CD);
    r.Int("price", c.price);
    r.Int("goodPrice", c.goodPrice);
    // Read as a plain int first, so a number outside the enum is reported instead of being cast.
    // It starts from the current value, so a missing key passes the check unchanged.
    int money = static_cast<int>(c.moneyType);
    r.Int("moneyType", money);
    if (money != static_cast<int>(RequireMoneyType::ZS) && money != static_cast<int>(RequireMoneyType::Star))
        r.Fail("\"moneyType\" must be 0 (ZiShu) or 1 (stars)");
    else
        c.moneyType = static_cast<RequireMoneyType>(money);
    r.Name("priview", c.priview.name);
    r.Name("template", c.template_.name);
    r.Bool("isAttached", c.isAttached);
    r.Bool("isUnLock", c.isUnLock);
}

void LogDuplicate(const char* kind, int id) {
    engine::Log::Error("card resource: %s ID %d appears more than once; the first record is used", kind, id);
}

// Compares each ID with its place in the list: with first = 200, the record at position 2 must
// have ID 202. A record can yield two problems, one for repetition and one for position.
template <class T>
void CheckList(const std::vector<T>& list, int first, const char* kind, std::unordered_set<int>& seen,
               std::vector<std::string>& problems) {
    for (size_t i = 0; i < list.size(); ++i) {
        int id = list[i].id;
        // The caller passes the same set for both lists, so a prop that reuses a defender's ID is
        // reported too.
        if (!seen.insert(id).second)
            problems.push_back(std::string(kind) + " ID " + std::to_string(id) + " appears more than once");
        if (id != first + static_cast<int>(i))
            problems.push_back(std::string(kind) + " at position " + std::to_string(i) + " has ID " +
                               std::to_string(id) + ", expected " +
                               std::to_string(first + static_cast<int>(i)));
    }
}

}  // namespace

DataManagement::IdMap<CharacterData> CardDataConfig::GetCharactersDataDic() {
    DataManagement::IdMap<CharacterData> map;
    for (CharacterData& c : charactersData)
        if (!map.Add(c.id, &c)) LogDuplicate("defender", c.id);
    return map;
}

DataManagement::IdMap<PropData> CardDataConfig::GetPropsDataDic() {
    DataManagement::IdMap<PropData> map;
    for (PropData& p : propsData)
        if (!map.Add(p.id, &p)) LogDuplicate("prop", p.id);
    return map;
}

// Both kinds share one ID space here. Defenders are added first, so on a clash between the lists
// the defender stays and the prop is logged.
DataManagement::IdMap<CardData> CardDataConfig::GetCardsDataDic() {
    DataManagement::IdMap<CardData> map;
    for (CharacterData& c : charactersData)
        if (!map.Add(c.id, &c)) LogDuplicate("card", c.id);
    for (PropData& p : propsData)
        if (!map.Add(p.id, &p)) LogDuplicate("card", p.id);
    return map;
}

std::vector<std::string> CardDataConfig::CheckIds() const {
    std::vector<std::string> problems;
    std::unordered_set<int> seen;
    CheckList(charactersData, kFirstCharacterId, "defender card", seen, problems);
    CheckList(propsData, kFirstPropId, "prop card", seen, problems);
    return problems;
}

// Parses into a local object and moves it to `out` at the very end, so a failure leaves `out` as
// it was. The readers share `error`, which keeps the first message.
bool CardDataConfig::FromValue(const engine::Value& v, CardDataConfig& out, std::string& error) {
    ConfigReader top(v, "CardDataConfig", error);
    if (!top.ok()) return false;
    CardDataConfig cfg;
    if (const engine::Value* list = top.Array("charactersData")) {
        cfg.charactersData.resize(list->size());
        for (size_t i = 0; i < list->size() && top.ok(); ++i) {
            // The position goes into the reader's label, so an error names the record, for example
            // charactersData[3].
            ConfigReader r((*list)[i], "charactersData[" + std::to_string(i) + "]", error);
            CharacterData& c = cfg.charactersData[i];
            ReadCard(r, c);
            r.Int("skillIndex", c.skillIndex);
            r.Int("skillNum", c.skillNum);
            r.StringArray("skillInfo", c.skillInfo);
            r.Bool("canUp", c.canUp);
            r.Int("targetID", c.targetID);
            if (!r.ok()) return false;
        }
    }
    if (const engine::Value* list = top.Array("propsData")) {
        cfg.propsData.resize(list->size());
        for (size_t i = 0; i < list->size(); ++i) {
            ConfigReader r((*list)[i], "propsData[" + std::to_string(i) + "]", error);
            ReadCard(r, cfg.propsData[i]);
            if (!r.ok()) return false;
        }
    }
    // Catches a list key that is present but not an array: Array returns nullptr for it just as
    // for a missing key, and only ok() tells the two apart.
    if (!top.ok()) return false;
    out = std::move(cfg);
    return true;
}

}  // namespace CardManagement
