/*
 * Checks the shipped configuration resources and the readers that turn JSON into configuration
 * records. The ShippedConfiguration tests clear the loaded resources, load a configuration by path
 * and compare its records with fixed counts, naming rules and, for enemies, the built-in level
 * tables. Most ConfigurationRecords tests skip that route: they pass short JSON texts through
 * Parse into a FromValue reader, or fill records by hand, then look at fields, defaults, error
 * texts and lookups. The asset folder is process-wide state, so the test that redirects it puts it
 * back.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/resources/json.h"
#include "engine/resources/resources.h"
#include "game/data/card_data_config.h"
#include "game/data/dialogue_data_config.h"
#include "game/data/enemy_data_config.h"
#include "game/data/falling_objects_data.h"
#include "game/data/initialize_level_data.h"
#include "game/data/level_data_config.h"
#include "tests/game/data/data_test_support.h"

using CardManagement::CardDataConfig;
using DataManagement::EnemyDataConfig;
using DialogueManagement::DialogueDataConfig;
using LevelDataManagement::LevelDataConfig;

namespace {

// The fatal ASSERT macros cannot be used in a function that returns a value, so malformed text is
// reported with the parser's message and the caller still receives whatever the value holds.
engine::Value Parse(const std::string& text) {
    engine::Value v;
    std::string err;
    EXPECT_TRUE(engine::ParseJson(text, v, err)) << err;
    return v;
}

// The first scene and level of every enemy ID in the built-in levels.
std::map<int, std::pair<int, int>> FirstAppearances() {
    // Scenes are walked from 1 to 4 and emplace leaves an existing key alone, so the earliest
    // appearance wins: an ID met in scene 1, level 3 and again in scene 2, level 1 stays at (1,
    // 3). The second number is the level's own id field, not its index in the list.
    std::map<int, std::pair<int, int>> first;
    std::vector<LevelDataManagement::LevelData> scenes[] = {
        LevelDataManagement::InitializeLevelData::InitializeLevel1(),
        LevelDataManagement::InitializeLevelData::InitializeLevel2(),
        LevelDataManagement::InitializeLevelData::InitializeLevel3(),
        LevelDataManagement::InitializeLevelData::InitializeLevel4()};
    for (int s = 0; s < 4; ++s)
        for (const auto& l : scenes[s]) {
            for (int id : l.ordinaryEnemiesIndex)
                first.emplace(id, std::make_pair(s + 1, l.id));
            // Both lists share one ID space. Within a level they yield the same pair, so it does
            // not matter which is read first.
            for (int id : l.specialEnemiesIndex)
                first.emplace(id, std::make_pair(s + 1, l.id));
        }
    return first;
}

}  // namespace

TEST(ShippedConfiguration, CardsFollowTheIdRulesAndAreComplete) {
    // Repeated loads of a path return one shared object, so clearing first keeps an object loaded
    // by an earlier test from being examined here.
    engine::Resources::Clear();
    CardDataConfig* cards = engine::Resources::Load<CardDataConfig>("DataConfig/CardDataConfig");
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards, engine::Resources::Load<CardDataConfig>("DataConfig/CardDataConfig"))
        << "one shared object";
    EXPECT_TRUE(cards->CheckIds().empty());
    // The two counts are fatal checks because fixed positions, up to charactersData[9] and
    // propsData[6], are indexed further down.
    ASSERT_EQ(cards->charactersData.size(), 25u);
    ASSERT_EQ(cards->propsData.size(), 7u);
    std::set<std::string> templates;
    for (const auto& c : cards->charactersData) {
        SCOPED_TRACE(c.template_.name);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; any other name gives npos.
        EXPECT_EQ(c.template_.name.rfind("Character_", 0), 0u);
        EXPECT_TRUE(templates.insert(c.template_.name).second);
        // A record whose JSON has no name receives this text as its default, so meeting it here
        // means a card was left unnamed.
        EXPECT_NE(c.name, "未命名");
        EXPECT_FALSE(c.description.empty());
        EXPECT_GT(c.price, 0);
        EXPECT_GT(c.place_CD, 0);
        EXPECT_GE(c.skillNum, 1);
        // The skill count and the list of skill texts are separate fields in the data and have to
        // be kept in step by hand.
        EXPECT_EQ(c.skillInfo.size(), static_cast<size_t>(c.skillNum));
        EXPECT_FALSE(c.priview.empty());
        EXPECT_FALSE(c.icon.empty());
        EXPECT_FALSE(c.isUnLock);
    }
    for (const auto& p : cards->propsData) {
        SCOPED_TRACE(p.template_.name);
        EXPECT_EQ(p.template_.name.rfind("Prop_", 0), 0u);
        EXPECT_NE(p.name, "未命名");
        EXPECT_FALSE(p.description.empty());
        EXPECT_GT(p.price, 0);
        EXPECT_GT(p.place_CD, 0);
        EXPECT_GT(p.goodPrice, 0);
    }
    // Cards other systems name by ID.
    EXPECT_EQ(cards->charactersData[9].template_.name, "Character_FY");
    EXPECT_EQ(cards->charactersData[9].skillNum, 2);
    auto dic = cards->GetCharactersDataDic();
    for (const auto& c : cards->charactersData) {
        if (!c.canUp) continue;
        // Fatal, because the next check dereferences the record found for the target ID.
        ASSERT_NE(dic.Find(c.targetID), nullptr) << c.template_.name;
        // An upgrade's template name must extend its target's name by an underscore and a suffix.
        // The added 1 covers the underscore: for a target called Character_ZZ, 12 characters long,
        // the first 13 characters must be "Character_ZZ_".
        EXPECT_EQ(c.template_.name.substr(0, dic.Find(c.targetID)->template_.name.size() + 1),
                  dic.Find(c.targetID)->template_.name + "_");
    }
    // The starting hand: a plain row shooter first, a money producer among the four, all free to own.
    EXPECT_EQ(cards->charactersData[0].template_.name, "Character_ZZ");
    bool producer = false;
    for (int i = 0; i < 4; ++i) {
        // Once true the flag stays true, so the producer may stand anywhere among the first four
        // cards.
        producer =
            producer || cards->charactersData[static_cast<size_t>(i)].template_.name == "Character_YYXJ";
        EXPECT_EQ(cards->charactersData[static_cast<size_t>(i)].goodPrice, 0);
        EXPECT_LE(cards->charactersData[static_cast<size_t>(i)].price, 150);
        EXPECT_FALSE(cards->charactersData[static_cast<size_t>(i)].canUp);
    }
    EXPECT_TRUE(producer);
    EXPECT_TRUE(cards->propsData[5].isAttached);
    EXPECT_TRUE(cards->propsData[6].isAttached);
    auto all = cards->GetCardsDataDic();
    // 25 characters plus 7 props. A card ID used twice, even across the two lists, would make the
    // merged dictionary smaller.
    EXPECT_EQ(all.size(), 32u);
    EXPECT_EQ(all.begin()->first, 100);
    // These are the last IDs of the two ranges: 25 characters counted from 100 end at 124, and 7
    // props counted from 200 end at 206. Finding each with the right kind shows that the merge
    // keeps characters and props apart.
    EXPECT_TRUE(all.Find(206) && !all.Find(206)->IsCharacter());
    EXPECT_TRUE(all.Find(124)->IsCharacter());
}

TEST(ShippedConfiguration, EveryEnemyOfTheLevelsHasItsRecord) {
    engine::Resources::Clear();
    EnemyDataConfig* enemies = engine::Resources::Load<EnemyDataConfig>("DataConfig/EnemyDataConfig");
    ASSERT_NE(enemies, nullptr);
    EXPECT_TRUE(enemies->CheckIds().empty());
    auto first = FirstAppearances();
    // The number of distinct enemy IDs used across the four scenes. Adding a new enemy to a level
    // table changes it.
    EXPECT_EQ(first.size(), 21u);
    for (auto& [id, where] : first) {
        // ByPosition counts from 1, and an enemy's ID must equal its position, which is why the
        // level tables' IDs can be passed in directly.
        const DataManagement::EnemyData* e = enemies->ByPosition(id);
        ASSERT_NE(e, nullptr) << id;
        EXPECT_EQ(e->id, id);
        // The record repeats what the level tables imply, as (scene, level id). Moving an enemy to
        // an earlier level therefore means editing its record too.
        EXPECT_EQ(e->firstLevelIndex, DataManagement::Vector2Int(where.first, where.second))
            << e->template_.name;
    }
    // Unlike the loop above, this one covers the whole list, including records that no level uses.
    std::set<std::string> kinds;
    for (const auto& e : enemies->enemyDataList) {
        EXPECT_EQ(e.template_.name.rfind("Enemy_", 0), 0u);
        EXPECT_FALSE(e.name.empty());
        EXPECT_FALSE(e.priview.empty());
        EXPECT_TRUE(kinds.insert(e.template_.name).second) << e.template_.name;
    }
    EXPECT_EQ(enemies->ByPosition(1)->template_.name, "Enemy_MD") << "the plain walker comes first";
    // Both ends of the range are probed: 0 lies just below the first position and size + 1 just
    // past the last, and each must give null rather than a neighbouring record.
    EXPECT_EQ(enemies->ByPosition(0), nullptr);
    EXPECT_EQ(enemies->ByPosition(static_cast<int>(enemies->enemyDataList.size()) + 1), nullptr);
}

TEST(ShippedConfiguration, LevelResourceLeavesTheListsToTheBuiltInTables) {
    engine::Resources::Clear();
    LevelDataConfig* levels = engine::Resources::Load<LevelDataConfig>("DataConfig/LevelDataConfig");
    ASSERT_NE(levels, nullptr);
    // An empty list is the expected state here, since the level tables come from
    // InitializeLevelData, which FirstAppearances reads as well.
    EXPECT_TRUE(levels->level1Data.empty());
    // Fatal, because both entries are indexed next.
    ASSERT_EQ(levels->sceneObjects.size(), 2u);
    EXPECT_FALSE(levels->sceneObjects[0].empty());
    EXPECT_FALSE(levels->sceneObjects[1].empty());
    EXPECT_FALSE(levels->spawnEnemiesInWaves.empty());
    EXPECT_FLOAT_EQ(levels->startTime, 10);
    EXPECT_EQ(levels->turnWave, 3);
    EXPECT_EQ(levels->num_LastWaveOfEnemies, 20);
}

TEST(ShippedConfiguration, DialoguesHaveTheAmusementOpening) {
    engine::Resources::Clear();
    DialogueDataConfig* d = engine::Resources::Load<DialogueDataConfig>("DataConfig/DialogueDataConfig");
    ASSERT_NE(d, nullptr);
    bool opening = false;
    std::set<int> ids;
    for (const auto& s : d->dialogSegments_Amusement) {
        // The insert fails on a repeated ID, so segment IDs must be unique within this list; the
        // normal list is not held to that here.
        EXPECT_TRUE(ids.insert(s.id).second);
        EXPECT_FALSE(s.dialogNodes.empty());
        opening = opening || s.id == 100;
    }
    EXPECT_TRUE(opening);
    EXPECT_FALSE(d->dialogSegments_Normal.empty());
    for (const auto& s : d->dialogSegments_Normal)
        for (const auto& n : s.dialogNodes) {
            EXPECT_FALSE(n.name.empty());
            EXPECT_FALSE(n.content.empty());
        }
}

TEST(ConfigurationRecords, ReadEveryFieldAndTheirDefaults) {
    CardDataConfig cards;
    std::string err;
    // The first character sets its fields away from the defaults, while the second is an empty
    // object and shows what absent fields become. A null priview must be accepted and read as an
    // empty string.
    ASSERT_TRUE(CardDataConfig::FromValue(Parse(R"({"charactersData": [
        {"name": "甲", "id": 100, "place_CD": 8, "price": 75, "goodPrice": 30, "moneyType": 1, "priview": null,
         "template": "Character_X", "isAttached": true, "skillNum": 2, "skillInfo": ["a", "b"], "canUp": true,
         "targetID": 104, "skillIndex": 1}, {}],
        "propsData": [{"id": 200, "template": "Prop_Y"}]})"),
                                          cards, err))
        << err;
    ASSERT_EQ(cards.charactersData.size(), 2u);
    const auto& c = cards.charactersData[0];
    EXPECT_EQ(c.name, "甲");
    EXPECT_EQ(c.place_CD, 8);
    EXPECT_EQ(c.price, 75);
    EXPECT_EQ(c.goodPrice, 30);
    EXPECT_EQ(c.moneyType, CardManagement::RequireMoneyType::Star);
    EXPECT_TRUE(c.priview.empty());
    EXPECT_EQ(c.template_.name, "Character_X");
    EXPECT_TRUE(c.isAttached);
    EXPECT_EQ(c.skillInfo, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(c.canUp);
    EXPECT_EQ(c.targetID, 104);
    EXPECT_EQ(c.skillIndex, 1);
    EXPECT_EQ(cards.charactersData[1].name, "未命名");
    // Without a moneyType the record falls back to ZS, whereas the explicit 1 above was read as
    // Star.
    EXPECT_EQ(cards.charactersData[1].moneyType, CardManagement::RequireMoneyType::ZS);
    EXPECT_EQ(cards.propsData[0].template_.name, "Prop_Y");

    LevelDataConfig levels;
    ASSERT_TRUE(LevelDataConfig::FromValue(Parse(R"({"startTime": 12.5, "level2Data": [
        {"name": "n", "id": 3, "ordinaryEnemiesIndex": [1], "specialEnemiesIndex": [2, 3], "additionalTime": 4,
         "spwanInterval": 18, "totalProgress": 200, "isUseZYJT": 1, "weatherIndex": 2,
         "lightIntensity": {"x": 0.4, "y": 0.03},
         "sceneObjectsData": {"template": "T", "spawnPositions": [{"x": 1, "y": 2, "z": 0}, [3, 4]]}}]})"),
                                           levels, err))
        << err;
    EXPECT_FLOAT_EQ(levels.startTime, 12.5f);
    // The text sets only startTime at the top level, so turnWave has to keep its default of 3.
    EXPECT_EQ(levels.turnWave, 3);
    ASSERT_EQ(levels.level2Data.size(), 1u);
    const auto& l = levels.level2Data[0];
    EXPECT_EQ(l.specialEnemiesIndex, (std::vector<int>{2, 3}));
    EXPECT_FLOAT_EQ(l.spwanInterval, 18);
    EXPECT_FLOAT_EQ(l.lightIntensity.x, 0.4f);
    EXPECT_EQ(l.sceneObjectsData.template_.name, "T");
    // Positions may be written as objects or as arrays, and a missing z becomes 0: [3, 4] is read
    // as (3, 4, 0).
    EXPECT_EQ(l.sceneObjectsData.spawnPositions, (std::vector<engine::Vec3>{{1, 2, 0}, {3, 4, 0}}));

    DataManagement::FallingObjectsData drops;
    ASSERT_TRUE(DataManagement::FallingObjectsData::FromValue(
        Parse(R"({"fallingObjects": [{"label": "紫薯", "probability": 0.25, "template": "ZiShu"}]})"), drops,
        err));
    EXPECT_FLOAT_EQ(drops.fallingObjects[0].probability, 0.25f);
    EXPECT_EQ(drops.fallingObjects[0].template_.name, "ZiShu");

    DialogueDataConfig dialogue;
    // Inside the raw string the backslash and n reach the JSON parser as an escape, which it turns
    // into the real line break expected below.
    ASSERT_TRUE(DialogueDataConfig::FromValue(
        Parse(
            R"({"dialogSegments_Normal": [{"lable": "L", "id": 7, "dialogNodes": [{"name": "a", "content": "x\ny"}]}]})"),
        dialogue, err));
    EXPECT_EQ(dialogue.dialogSegments_Normal[0].lable, "L");
    EXPECT_EQ(dialogue.dialogSegments_Normal[0].dialogNodes[0].content, "x\ny");
}

TEST(ConfigurationRecords, WrongTypesAreRefusedWithTheirPlace) {
    // Pairs a bad text with a fragment its error message must contain. A fragment such as
    // charactersData[1]: "id" pins down both the zero-based record index and the field.
    struct Case {
        const char* text;
        const char* mentions;
    };
    // The ID 4294967297 is 2^32 + 1, which would become 1 if cut to 32 bits, so the reader must
    // refuse it instead of truncating.
    const Case cards[] = {
        {R"([])", "CardDataConfig"},
        {R"({"charactersData": {}})", "charactersData"},
        {R"({"charactersData": [{"price": "cheap"}]})", "charactersData[0]: \"price\""},
        {R"({"charactersData": [{}, {"id": 4294967297}]})", "charactersData[1]: \"id\""},
        {R"({"charactersData": [{"moneyType": 5}]})", "moneyType"},
        {R"({"propsData": [{"template": 3}]})", "propsData[0]: \"template\""},
        {R"({"charactersData": [{"skillInfo": [1]}]})", "skillInfo"},
    };
    for (const Case& c : cards) {
        // Record and error text are fresh for each case, so a message left by an earlier case
        // cannot satisfy the search.
        CardDataConfig out;
        std::string err;
        EXPECT_FALSE(CardDataConfig::FromValue(Parse(c.text), out, err)) << c.text;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
    const Case levels[] = {
        {R"({"level1Data": [{"totalProgress": "long"}]})", "level1Data[0]: \"totalProgress\""},
        {R"({"level3Data": [{"sceneObjectsData": {"spawnPositions": ["here"]}}]})", "spawnPositions"},
        {R"({"sceneObjects": [1]})", "sceneObjects"},
        {R"({"level2Data": [{"lightIntensity": [1]}]})", "lightIntensity"},
    };
    for (const Case& c : levels) {
        LevelDataConfig out;
        std::string err;
        EXPECT_FALSE(LevelDataConfig::FromValue(Parse(c.text), out, err)) << c.text;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
    EnemyDataConfig enemies;
    std::string err;
    EXPECT_FALSE(
        EnemyDataConfig::FromValue(Parse(R"({"enemyDataList": [{"firstLevelIndex": 3}]})"), enemies, err));
    EXPECT_NE(err.find("firstLevelIndex"), std::string::npos);
    DataManagement::FallingObjectsData drops;
    // A probability of 1.5 has the right type but is still refused, while 0.25 is accepted in the
    // test above.
    EXPECT_FALSE(DataManagement::FallingObjectsData::FromValue(
        Parse(R"({"fallingObjects": [{"probability": 1.5}]})"), drops, err));
}

TEST(ConfigurationRecords, RepeatedIdsKeepTheFirstRecord) {
    EnemyDataConfig enemies;
    enemies.enemyDataList.resize(3);
    enemies.enemyDataList[0].id = 1;
    enemies.enemyDataList[1].id = 1;
    enemies.enemyDataList[1].name = "second";
    enemies.enemyDataList[2].id = 3;
    // The IDs 1, 1, 3 stand at positions 1, 2, 3. Only the middle record departs from the rule,
    // yet two problems are expected.
    EXPECT_EQ(enemies.CheckIds().size(), 2u);
    auto dic = enemies.GetEnemiesDataDic();
    EXPECT_EQ(dic.size(), 2u);
    // The dictionary hands out the address of the list element itself, not of a copy, so such
    // pointers last only until the list is reallocated.
    EXPECT_EQ(dic.Find(1), &enemies.enemyDataList[0]);
    EXPECT_EQ(dic.Find(2), nullptr);
}

TEST(ConfigurationRecords, MissingResourceLoadsAsNothing) {
    datatest::TempDir dir;
    std::string old = engine::Resources::AssetsDir();
    engine::Resources::SetAssetsDir(dir.path());
    // A non-fatal check, so that the old asset folder is restored even when it fails; later tests
    // in the process depend on that folder.
    EXPECT_EQ(engine::Resources::Load<CardDataConfig>("DataConfig/CardDataConfig"), nullptr);
    engine::Resources::SetAssetsDir(old);
}
