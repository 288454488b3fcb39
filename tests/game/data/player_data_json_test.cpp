/*
 * Pins down how a player record is turned into JSON text and back. Rich and ParseOk supply a
 * filled record and a checked parse, and the tests go from a full round trip through defaults, a
 * complete sample text and single bad values to texts that are no record. Parsing has two levels
 * of failure: a bad value inside a readable object is repaired and the status stays Ok, while text
 * that is no such object gives Empty or Damaged and a record with its defaults. The last test
 * writes and parses under a locale with a decimal comma.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <locale>
#include <string>

#include "engine/resources/json.h"
#include "game/data/player_data_json.h"
#include "tests/game/data/data_test_support.h"

using DataManagement::PlayerData;
using DataManagement::PlayerDataJson;
using Status = DataManagement::PlayerDataJson::Status;

namespace {

// Uses EXPECT because an ASSERT macro needs a function that returns void. After a failure the
// caller still gets a record, and its own checks run on that.
PlayerData ParseOk(const std::string& text) {
    PlayerData d;
    auto r = PlayerDataJson::Parse(text, d);
    EXPECT_EQ(r.status, Status::Ok) << r.reason << " for " << text;
    return d;
}

// The values must lie inside the ranges that parsing enforces, or the round trip would hand back a
// clamped record that differs from the input. That is why the highest gameLevel is 11, the stars
// stay within 0 to 3 and selectedCardsID has no duplicates.
PlayerData Rich() {
    PlayerData d;
    d.isFirstTime = true;
    d.isViewUpdateInfo3 = true;
    d.isGetComAwards5 = true;
    d.zsNum = 123456;
    d.starNum = 77;
    d.cardBarNum = 7;
    d.initialHSNum = 225;
    d.placeModeIndex = 1;
    // 0.7f has no exact binary form; widened to double it prints as 0.69999998..., which makes it
    // a good probe for how floats are written.
    d.volume = engine::Vec3(0.7f, 0.25f, 0.1f);
    d.gameLevel = {11, 4, 2, 1};
    d.levelStars.assign(40, 0);
    for (int i = 0; i < 13; ++i)
        d.levelStars[static_cast<size_t>(i)] = i % 4;
    d.daysOfEndlessMode = 42;
    // EndlessList yields 2 + 72 * 3 = 218 numbers, so these three slots carry full-length lists
    // through the round trip.
    d.endlessLevelData1_1 = datatest::EndlessList(12, 2, 100);
    d.endlessLevelData1_2 = datatest::EndlessList(0, 0, 0);
    d.endlessLevelData1_3 = datatest::EndlessList(3, 1, 110);
    d.victoryNumOfBossLevel = {5};
    d.unlockCharacterCards = {true, true, true, true, false, true};
    d.unlockPropCards = {false, true};
    d.selectedCardsID = {100, 103, 201};
    d.skillIndexOfCharacters = {1, 0, 2, 0, 0, 1};
    return d;
}

}  // namespace

TEST(PlayerDataJson, RoundTripKeepsEveryKeyInFileOrder) {
    PlayerData in = Rich();
    std::string text = PlayerDataJson::Write(in);
    // Equality of the whole record covers the values only. The checks below look at the text
    // itself, which could change its layout or key order and still parse to the same record.
    EXPECT_EQ(ParseOk(text), in);

    // Read with the general JSON parser, since a PlayerData no longer knows in which order its
    // keys stood in the text.
    engine::Value v;
    std::string err;
    ASSERT_TRUE(engine::ParseJson(text, v, err)) << err;
    std::vector<std::string> keys;
    for (auto& [k, value] : v.members())
        keys.push_back(k);
    const std::vector<std::string> expected = {"isFirstTime",
                                               "isViewUpdateInfo3",
                                               "isGetComAwards5",
                                               "zsNum",
                                               "starNum",
                                               "cardBarNum",
                                               "initialHSNum",
                                               "placeModeIndex",
                                               "volume",
                                               "gameLevel",
                                               "levelStars",
                                               "daysOfEndlessMode",
                                               "endlessLevelData1_1",
                                               "endlessLevelData1_2",
                                               "endlessLevelData1_3",
                                               "victoryNumOfBossLevel",
                                               "unlockCharacterCards",
                                               "unlockPropCards",
                                               "selectedCardsID",
                                               "skillIndexOfCharacters"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text.find("\n    \"zsNum\": 123456"), std::string::npos) << "indented, four spaces";
    EXPECT_NE(text.find("\"x\": 0.7"), std::string::npos);
    EXPECT_EQ(text.find("0.69999"), std::string::npos) << "floats are written by their shortest form";
}

// An object without keys is a valid record. Each missing key keeps its starting value, and these
// starting values are not all zero: four card slots, 100 for initialHSNum, full volume and level 1
// in four scenes.
TEST(PlayerDataJson, NewRecordHasTheDefaults) {
    PlayerData d = ParseOk("{}");
    EXPECT_FALSE(d.isFirstTime);
    EXPECT_EQ(d.cardBarNum, 4);
    EXPECT_EQ(d.initialHSNum, 100);
    EXPECT_EQ(d.volume, engine::Vec3(1, 1, 1));
    EXPECT_EQ(d.gameLevel, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(d.victoryNumOfBossLevel, std::vector<int>{0});
    EXPECT_TRUE(d.levelStars.empty());
    EXPECT_TRUE(d.endlessLevelData1_1.empty());
}

// Mixes lists spread over several lines with lists on one line, so the layout of the text must not
// matter. levelStars has four entries here and must come back with four, which shows that parsing
// does not pad a short list.
TEST(PlayerDataJson, FileInTheRecordLayoutLoadsUnchanged) {
    const char* text = R"({
    "isFirstTime": false,
    "isViewUpdateInfo3": true,
    "isGetComAwards5": false,
    "zsNum": 2500,
    "starNum": 31,
    "cardBarNum": 6,
    "initialHSNum": 150,
    "placeModeIndex": 1,
    "volume": {
        "x": 0.5,
        "y": 1.0,
        "z": 0.25
    },
    "gameLevel": [
        11,
        3,
        1,
        1
    ],
    "levelStars": [3, 3, 2, 1],
    "daysOfEndlessMode": 17,
    "endlessLevelData1_1": [],
    "endlessLevelData1_2": [],
    "endlessLevelData1_3": [],
    "victoryNumOfBossLevel": [2],
    "unlockCharacterCards": [true, true, true, true, false, true],
    "unlockPropCards": [true],
    "selectedCardsID": [100, 101, 200],
    "skillIndexOfCharacters": [0, 1, 0]
}
)";
    PlayerData d;
    auto r = PlayerDataJson::Parse(text, d);
    ASSERT_EQ(r.status, Status::Ok);
    // An empty repair list proves that no value was altered on the way in, even for keys not
    // compared below.
    EXPECT_TRUE(r.repairs.empty());
    EXPECT_TRUE(d.isViewUpdateInfo3);
    EXPECT_EQ(d.zsNum, 2500);
    EXPECT_EQ(d.starNum, 31);
    EXPECT_EQ(d.cardBarNum, 6);
    EXPECT_EQ(d.initialHSNum, 150);
    EXPECT_EQ(d.placeModeIndex, 1);
    EXPECT_EQ(d.volume, engine::Vec3(0.5f, 1.f, 0.25f));
    EXPECT_EQ(d.gameLevel, (std::vector<int>{11, 3, 1, 1}));
    EXPECT_EQ(d.levelStars, (std::vector<int>{3, 3, 2, 1}));
    EXPECT_EQ(d.daysOfEndlessMode, 17);
    EXPECT_EQ(d.victoryNumOfBossLevel, std::vector<int>{2});
    EXPECT_EQ(d.unlockCharacterCards, (std::vector<bool>{true, true, true, true, false, true}));
    EXPECT_EQ(d.selectedCardsID, (std::vector<int>{100, 101, 200}));
    EXPECT_EQ(d.skillIndexOfCharacters, (std::vector<int>{0, 1, 0}));
}

// One key of the wrong type or out of range: that key is repaired, every other key kept.
TEST(PlayerDataJson, EachBadKeyIsRepairedAlone) {
    // The value is raw JSON text pasted behind the key, so a JSON string needs its own quotes:
    // "\"abc\"" is a string and "null" is the literal. The check sees the record after repair.
    struct Case {
        const char* key;
        const char* value;
        std::function<bool(const PlayerData&)> check;
    };
    // For single numbers, a wrong type gives the default and a number out of range goes to the
    // nearest limit. 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, so expecting
    // 999999 proves the range check comes before the narrowing. 18446744073709551617 does the same
    // for 64 bits. A fraction loses its decimals, 6.5 becoming 6. cardBarNum keeps 12 as given,
    // though the huge value comes back as 10.
    const Case cases[] = {
        {"zsNum", "\"abc\"", [](auto& d) { return d.zsNum == 0; }},
        {"zsNum", "null", [](auto& d) { return d.zsNum == 0; }},
        {"zsNum", "-5", [](auto& d) { return d.zsNum == 0; }},
        {"zsNum", "4294967297", [](auto& d) { return d.zsNum == 999999; }},
        {"zsNum", "1e20", [](auto& d) { return d.zsNum == 999999; }},
        {"zsNum", "18446744073709551617", [](auto& d) { return d.zsNum == 999999; }},
        {"zsNum", "6.5", [](auto& d) { return d.zsNum == 6; }},
        {"zsNum", "[1]", [](auto& d) { return d.zsNum == 0; }},
        {"starNum", "-1", [](auto& d) { return d.starNum == 0; }},
        {"starNum", "1000000", [](auto& d) { return d.starNum == 999999; }},
        {"cardBarNum", "12", [](auto& d) { return d.cardBarNum == 12; }},
        {"cardBarNum", "\"7\"", [](auto& d) { return d.cardBarNum == 4; }},
        {"cardBarNum", "4294967297", [](auto& d) { return d.cardBarNum == 10; }},
        {"cardBarNum", "-4294967297", [](auto& d) { return d.cardBarNum == 4; }},
        {"initialHSNum", "400", [](auto& d) { return d.initialHSNum == 350; }},
        {"initialHSNum", "true", [](auto& d) { return d.initialHSNum == 100; }},
        {"placeModeIndex", "7", [](auto& d) { return d.placeModeIndex == 1; }},
        {"placeModeIndex", "-3", [](auto& d) { return d.placeModeIndex == 0; }},
        {"daysOfEndlessMode", "10000", [](auto& d) { return d.daysOfEndlessMode == 9998; }},
        {"daysOfEndlessMode", "-1", [](auto& d) { return d.daysOfEndlessMode == 0; }},
        {"isFirstTime", "\"yes\"", [](auto& d) { return !d.isFirstTime; }},
        {"isFirstTime", "1", [](auto& d) { return !d.isFirstTime; }},
        {"volume", "\"loud\"", [](auto& d) { return d.volume == engine::Vec3(1, 1, 1); }},
        {"volume", R"({"x": 2, "y": -1, "z": 0.5})",
         [](auto& d) { return d.volume == engine::Vec3(1, 0, 0.5f); }},
        {"volume", R"({"x": "a", "y": 0.5})", [](auto& d) { return d.volume == engine::Vec3(1, 0.5f, 1); }},
        {"gameLevel", "\"bad\"",
         [](auto& d) {
             // A value that is no list at all is replaced by the whole default list.
             return d.gameLevel == std::vector<int>{1, 1, 1, 1};
         }},
        {"gameLevel", "[0, 12, \"a\", 5]",
         [](auto& d) {
             // Inside a list the repair works entry by entry: 0 rises to 1, 12 drops to 11, the
             // text becomes 1 and 5 stays. The length is kept because the position of an entry is
             // its scene.
             return d.gameLevel == std::vector<int>{1, 11, 1, 5};
         }},
        {"levelStars", "[5, -1, 2, null]",
         [](auto& d) {
             // Stars are held to 0 to 3, so 5 becomes 3 and -1 becomes 0; null counts as 0 and
             // keeps its place.
             return d.levelStars == std::vector<int>{3, 0, 2, 0};
         }},
        {"levelStars", "{}", [](auto& d) { return d.levelStars.empty(); }},
        {"victoryNumOfBossLevel", "null",
         [](auto& d) { return d.victoryNumOfBossLevel == std::vector<int>{0}; }},
        {"victoryNumOfBossLevel", "[-2, 4]",
         [](auto& d) {
             // Only the negative entry changes, and the list keeps its length of two even though
             // the default has one entry.
             return d.victoryNumOfBossLevel == std::vector<int>{0, 4};
         }},
        {"unlockCharacterCards", "[true, 1, 0, \"x\", null]",
         [](auto& d) {
             // Numbers count as flags inside this list, 1 as true and 0 as false, while the text
             // and null become false. The single flag isFirstTime is stricter: there a 1 is not
             // taken as true.
             return d.unlockCharacterCards == std::vector<bool>{true, true, false, false, false};
         }},
        {"unlockPropCards", "7", [](auto& d) { return d.unlockPropCards.empty(); }},
        {"selectedCardsID", "[100, \"a\", 100, 101, 1.5, 4294967297]",
         [](auto& d) {
             // Bad entries are dropped here, not replaced, since an invented id would select a
             // card. The text, the second 100, the fraction and the number too large for an int
             // go, which leaves 100 and 101.
             return d.selectedCardsID == std::vector<int>{100, 101};
         }},
        {"skillIndexOfCharacters", "[-1, 2, \"x\"]",
         [](auto& d) {
             // -1 and the text turn into 0 in place, so the index of the later entries does not
             // shift.
             return d.skillIndexOfCharacters == std::vector<int>{0, 2, 0};
         }},
        {"endlessLevelData1_2", "\"none\"", [](auto& d) { return d.endlessLevelData1_2.empty(); }},
        {"endlessLevelData1_1", "[1, 2, 4294967297]",
         [](auto& d) {
             // The number too large for an int stops at 2147483647 and does not wrap to 1. The two
             // entries before it are kept.
             return d.endlessLevelData1_1 == std::vector<int>{1, 2, 2147483647};
         }},
    };
    for (const Case& c : cases) {
        // Two witnesses that must come through untouched, unless one of them is the key tested.
        const std::string key = c.key;
        // Leaving out the witness that is under test avoids a duplicate key. For volume the text
        // is {"zsNum": 9, "starNum": 8, "volume": "loud"}, and for zsNum it starts with starNum.
        // The tested key goes last, so the commas come out right in both cases.
        std::string text = "{";
        if (key != "zsNum") text += "\"zsNum\": 9, ";
        if (key != "starNum") text += "\"starNum\": 8, ";
        text += "\"" + key + "\": " + c.value + "}";
        PlayerData d;
        auto r = PlayerDataJson::Parse(text, d);
        // A repaired value must not turn the whole record into a damaged one.
        ASSERT_EQ(r.status, Status::Ok) << text;
        EXPECT_TRUE(c.check(d)) << text;
        if (key != "zsNum") {
            EXPECT_EQ(d.zsNum, 9) << text;
        }
        if (key != "starNum") {
            EXPECT_EQ(d.starNum, 8) << text;
        }
    }
}

// The list has the full length, so its entries are held to the ranges of a slot: the day 200000
// drops to 99999 and the weather 9 to 3. The clamping is checked over a write and a parse
// together.
TEST(PlayerDataJson, ValidEndlessSlotIsClampedToItsRanges) {
    std::vector<int> list = datatest::EndlessList(200000, 9, 100);
    // Entry 5 is the x of the second cell, after day, weather and the three numbers of the first
    // cell. It must come back as 0.
    list[5] = -4;
    PlayerData d;
    d.endlessLevelData1_2 = list;
    PlayerData back = ParseOk(PlayerDataJson::Write(d));
    EXPECT_EQ(back.endlessLevelData1_2[0], 99999);
    EXPECT_EQ(back.endlessLevelData1_2[1], 3);
    EXPECT_EQ(back.endlessLevelData1_2[5], 0);
    // Entry 2 is the x of the first cell, 100 here, and shows that a value in range passes through
    // the same treatment unchanged.
    EXPECT_EQ(back.endlessLevelData1_2[2], list[2]);
}

TEST(PlayerDataJson, TextThatIsNoRecordIsDamagedOrEmpty) {
    struct Case {
        // A std::string, not a char pointer, because one case consists of NUL bytes and others are
        // built at run time.
        std::string text;
        Status status;
    };
    // Empty means nothing but white space or a byte order mark. Valid JSON that is not an object,
    // such as 42 or null, is Damaged, as are broken UTF-8 and text after the closing brace.
    // Seventeen nested lists inside the object are too deep, whereas ten are accepted in a later
    // test. The last text is eleven bytes longer than kMaxFileBytes.
    const Case cases[] = {
        {"", Status::Empty},
        {" \n\t\r ", Status::Empty},
        {"\xEF\xBB\xBF", Status::Empty},
        {"not json", Status::Damaged},
        {"{\"zsNum\": 5", Status::Damaged},
        {"{\"zsNum\": 5,", Status::Damaged},
        {"[1, 2]", Status::Damaged},
        {"\"text\"", Status::Damaged},
        {"42", Status::Damaged},
        {"null", Status::Damaged},
        {"true", Status::Damaged},
        {"{} {}", Status::Damaged},
        {"{\"a\": \"\xff\xfe\"}", Status::Damaged},
        {"{\"zsNum\": 1\xc3}", Status::Damaged},
        {std::string(100000, '['), Status::Damaged},
        {"{\"v\":" + std::string(17, '[') + std::string(17, ']') + "}", Status::Damaged},
        {std::string(3, '\0'), Status::Damaged},
        {"{\"zsNum\": " + std::string(PlayerDataJson::kMaxFileBytes, '1') + "}", Status::Damaged},
    };
    for (const Case& c : cases) {
        PlayerData d;
        // Gives the record a value that differs from the default, so a parse that returned early
        // without resetting it would be caught below.
        d.zsNum = 77;
        auto r = PlayerDataJson::Parse(c.text, d);
        // Only the first 40 bytes go into the message, since some of these texts are very long.
        EXPECT_EQ(r.status, c.status) << c.text.substr(0, 40);
        EXPECT_EQ(d, PlayerData()) << "a failed parse leaves a new record";
        // A reason is required for Damaged only; an Empty result may leave it blank.
        if (c.status == Status::Damaged) {
            EXPECT_FALSE(r.reason.empty());
        }
    }
}

TEST(PlayerDataJson, ByteOrderMarkInFrontOfARecordIsReadPast) {
    PlayerData d;
    // The brace directly behind the mark ends the last hex escape. A hex digit in that place would
    // be read as part of the escape.
    auto r = PlayerDataJson::Parse("\xEF\xBB\xBF{\"zsNum\": 321}", d);
    EXPECT_EQ(r.status, Status::Ok);
    EXPECT_TRUE(r.hadByteOrderMark);
    EXPECT_EQ(d.zsNum, 321);
}

TEST(PlayerDataJson, NestingWithinTheLimitIsAccepted) {
    // An unknown key that nests deeper than a record ever does, but within the limit, is ignored.
    std::string nested = std::string(10, '[') + std::string(10, ']');
    // zsNum comes after the nested list on purpose: it can only be 4 if the parser skipped the
    // unknown key completely and went on behind it.
    PlayerData d = ParseOk("{\"future\": " + nested + ", \"zsNum\": 4}");
    EXPECT_EQ(d.zsNum, 4);
}

namespace {
// A numpunct facet that writes 234568 as 234.568 and one half as 0,5. It works without any locale
// installed on the machine. The "\3" is the number three as a char, meaning groups of three
// digits.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};
}  // namespace

TEST(PlayerDataJson, WritingIgnoresTheLocale) {
    // The new locale owns the facet and deletes it with its last reference, so no delete is
    // needed. A locale with a custom facet has no name, which is why the locale of the C library
    // is set separately below.
    std::locale oldGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the storage behind the returned
    // pointer.
    std::string oldC = old ? old : "C";
    // Where a decimal-comma locale is installed, the C library uses it too.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) std::setlocale(LC_ALL, "fr_FR.UTF-8");
    PlayerData d;
    d.volume = engine::Vec3(0.5f, 0.25f, 1);
    // Gives 234568, a number with enough digits to be grouped and still below the limit of 999999.
    d.zsNum = 1234567 % 999999;
    std::string text = PlayerDataJson::Write(d);
    PlayerData back;
    auto r = PlayerDataJson::Parse(text, back);
    // Both locales are put back before the checks, so a failing ASSERT cannot leave the comma
    // locale active for later tests.
    std::setlocale(LC_ALL, oldC.c_str());
    std::locale::global(oldGlobal);
    // Looks for the plain decimal point, then for the two forms the facet would produce: "0,5" for
    // the volume and "234.568" for zsNum.
    EXPECT_NE(text.find("0.5"), std::string::npos);
    EXPECT_EQ(text.find("0,5"), std::string::npos);
    EXPECT_EQ(text.find("234.568"), std::string::npos);
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_EQ(back, d);
}
