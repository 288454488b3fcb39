/*
 * Converts the player's save between JSON text and PlayerData. Parse first rejects text that is
 * blank, too large or not a JSON object, then FromValue reads it key by key. An absent key keeps
 * the value already in out, and a bad value is replaced and noted in the repairs list, so one
 * spoilt field does not cost the player the rest. ToValue and Write go the other way, using the
 * same keys.
 */
#include "game/data/player_data_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/resources/json.h"
#include "game/data/player_limits.h"

namespace DataManagement {
namespace {

using engine::Value;
using L = PlayerLimits;

// Held as 64-bit values so that ranges are compared before anything is narrowed to int.
constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

// Any JSON number as a 64-bit integer, saturating; doubles are cut toward zero. False for
// everything that is not a number.
bool WideInt(const Value& v, int64_t& out) {
    // Integers skip the path through double, which cannot hold every whole number above 2^53.
    if (v.IsInt()) return v.GetInt64(out);
    double d = 0;
    if (!v.GetDouble(d) || std::isnan(d)) return false;
    // Converting a double outside the int64_t range is undefined, so the ends are cut off first.
    // The limit lies a little under 2^63, about 9.223e18; 1e30 becomes the largest int64_t.
    if (d >= 9.2e18) {
        out = std::numeric_limits<int64_t>::max();
    } else if (d <= -9.2e18) {
        out = std::numeric_limits<int64_t>::min();
    } else {
        out = static_cast<int64_t>(std::trunc(d));
    }
    return true;
}

// The cast keeps the value only if lo and hi both fit in an int, which the caller must see to.
int Clamp64(int64_t v, int64_t lo, int64_t hi) {
    return static_cast<int>(v < lo ? lo : v > hi ? hi : v);
}

// Reads single fields of one JSON object, adding a note to the caller's list for what it replaces.
// It keeps references to both, so neither may go away before it does. Its key lookups return early
// on an absent key, which is how the defaults of PlayerData survive in older or shortened saves.
class Reader {
public:
    Reader(const Value& obj, std::vector<std::string>& repairs) : obj_(obj), repairs_(repairs) {}

    void Bool(const char* key, bool& out) {
        const Value* v = obj_.Find(key);
        if (!v) return;
        if (!v->GetBool(out)) {
            Repair(key, "is not true or false");
            out = false;
        }
    }

    // Out-of-range values become the nearest end of [lo, hi]; values of another type `fallback`.
    void Int(const char* key, int& out, int64_t lo, int64_t hi, int fallback) {
        const Value* v = obj_.Find(key);
        if (!v) return;
        out = Element(*v, key, lo, hi, fallback);
    }

    // With lo 0 and hi 3, a saved 7.5 is cut to 7 and then brought down to 3. One value can add
    // two notes, one for the range and one for not being whole.
    int Element(const Value& v, const char* key, int64_t lo, int64_t hi, int fallback) {
        int64_t wide = 0;
        if (!WideInt(v, wide)) {
            Repair(key, "holds a value that is not a number");
            return fallback;
        }
        int clamped = Clamp64(wide, lo, hi);
        if (clamped != wide) Repair(key, "holds a number out of range");
        int64_t whole = 0;
        // Read a second time only to find out whether a note is due; the result is already
        // settled.
        if (!v.GetInt64(whole)) Repair(key, "holds a number that is not whole");
        return clamped;
    }

    // The whole list falls back to `fallback` when the key is not an array.
    void IntList(const char* key, std::vector<int>& out, int64_t lo, int64_t hi, int elementFallback,
                 const std::vector<int>& fallback) {
        const Value* v = obj_.Find(key);
        if (!v) return;
        if (!v->IsArray()) {
            Repair(key, "is not a list");
            out = fallback;
            return;
        }
        // The saved list replaces the default and is not padded: a gameLevel of [3, 2] leaves two
        // entries, not four.
        out.clear();
        out.reserve(v->size());
        // A bad element is replaced, not dropped, because the position carries meaning. With
        // fallback 0, levelStars [3, "x", 2] becomes [3, 0, 2], and the third level keeps its 2
        // stars.
        for (const Value& e : v->items())
            out.push_back(Element(e, key, lo, hi, elementFallback));
    }

    void BoolList(const char* key, std::vector<bool>& out) {
        const Value* v = obj_.Find(key);
        if (!v) return;
        // Cleared before the type check, so a value that is not a list ends as an empty list.
        out.clear();
        if (!v->IsArray()) {
            Repair(key, "is not a list");
            return;
        }
        out.reserve(v->size());
        for (const Value& e : v->items()) {
            bool b = false;
            if (e.GetBool(b)) {
                out.push_back(b);
                continue;
            }
            // A flag written as a number still says whether the card was bought.
            int64_t n = 0;
            if (WideInt(e, n)) {
                // 1 gives true and 0 false; 0.5 is cut to 0 first and so gives false.
                out.push_back(n != 0);
            } else {
                // Pushed as locked, not skipped, so that later flags stay with their cards:
                // position 5 is still card 105.
                out.push_back(false);
            }
            Repair(key, "holds a value that is not true or false");
        }
    }

    // A value that is not an object sets all three channels to full volume, while a missing axis
    // keeps what out already has.
    void Volume(const char* key, engine::Vec3& out) {
        const Value* v = obj_.Find(key);
        if (!v) return;
        if (!v->IsObject()) {
            Repair(key, "is not a vector");
            out = engine::Vec3(1, 1, 1);
            return;
        }
        Component(*v, "x", out.x);
        Component(*v, "y", out.y);
        Component(*v, "z", out.z);
    }

    // Infinite values are treated like text and give 1; finite ones go to the nearer end, so -0.2
    // becomes 0 and 1.5 becomes 1. Notes name "volume" whichever axis was wrong.
    void Component(const Value& vec, const char* axis, float& out) {
        const Value* c = vec.Find(axis);
        if (!c) return;
        double d = 0;
        if (!c->GetDouble(d) || !std::isfinite(d)) {
            Repair("volume", "holds a value that is not a number");
            out = 1;
            return;
        }
        double clamped = d < 0 ? 0 : d > 1 ? 1 : d;
        if (clamped != d) Repair("volume", "holds a number out of 0..1");
        out = static_cast<float>(clamped);
    }

    const Value* Find(const char* key) const { return obj_.Find(key); }
    void Repair(const char* key, const char* what) { repairs_.push_back(std::string(key) + " " + what); }

private:
    const Value& obj_;
    std::vector<std::string>& repairs_;
};

// A slot in flat form: day, weather, then card IDs. Only a list of the right length is a slot;
// other lengths are rebuilt later, so only their numbers are made safe here.
void SanitiseEndlessList(std::vector<int>& list, const char* key, std::vector<std::string>& repairs) {
    if (list.size() != L::kEndlessListLength) return;
    // Adds a note for each number it changes, so one slot can add several.
    auto clamp = [&](int& v, int lo, int hi) {
        int c = v < lo ? lo : v > hi ? hi : v;
        if (c != v) repairs.push_back(std::string(key) + " holds a number out of range");
        v = c;
    };
    clamp(list[0], 0, L::kMaxSlotDay);
    clamp(list[1], 0, L::kMaxWeatherIndex);
    // Only the lower bound can take effect, as the elements are already ints: -5 becomes 0.
    for (size_t i = 2; i < list.size(); ++i)
        clamp(list[i], 0, static_cast<int>(kIntMax));
}

Value IntArray(const std::vector<int>& list) {
    Value a = Value::MakeArray();
    for (int v : list)
        a.Append(Value(static_cast<int64_t>(v)));
    return a;
}

Value BoolArray(const std::vector<bool>& list) {
    Value a = Value::MakeArray();
    // The loop variable is a real bool, not the proxy object that std::vector<bool> hands out, so
    // Value gets a plain flag.
    for (bool v : list)
        a.Append(Value(v));
    return a;
}

// The double nearest to the shortest decimal that gives back the float, so 0.7f is written
// as 0.7 and not 0.699999988079071. to_chars/from_chars ignore the locale.
Value FloatValue(float f) {
    // JSON has no way to write infinity or NaN; full volume is written in their place.
    if (!std::isfinite(f)) return Value(1.0);
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    // Starts from the plain widened float, so d has a usable value even if reading the text back
    // fails.
    double d = f;
    std::from_chars(buf, res.ptr, d);
    return Value(d);
}

// These four characters are the whitespace JSON allows. Empty text also gives npos and so counts
// as blank.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

// Does not reset out, so the caller must pass a record that holds the wanted defaults, as Parse
// does. A value that is not an object changes nothing and adds no note.
void PlayerDataJson::FromValue(const Value& object, PlayerData& out, std::vector<std::string>& repairs) {
    if (!object.IsObject()) return;
    Reader r(object, repairs);
    r.Bool("isFirstTime", out.isFirstTime);
    r.Bool("isViewUpdateInfo3", out.isViewUpdateInfo3);
    r.Bool("isGetComAwards5", out.isGetComAwards5);
    r.Int("zsNum", out.zsNum, 0, L::kMaxZS, 0);
    r.Int("starNum", out.starNum, 0, L::kMaxStars, 0);
    // More than ten slots is kept as it stands (the bar never builds more than ten); only a
    // number beyond 32 bits is brought back to the cap.
    if (const Value* v = r.Find("cardBarNum")) {
        // Read with WideInt and not r.Int, which would pull a larger saved number down to its
        // upper bound.
        int64_t wide = 0;
        if (!WideInt(*v, wide)) {
            r.Repair("cardBarNum", "is not a number");
            out.cardBarNum = L::kMinCardBar;
        } else if (wide > kIntMax || wide < kIntMin) {
            r.Repair("cardBarNum", "is out of range");
            // The sign picks the end: 5000000000 gives kMaxCardBar, -5000000000 gives kMinCardBar.
            out.cardBarNum = wide > 0 ? L::kMaxCardBar : L::kMinCardBar;
        } else {
            out.cardBarNum = static_cast<int>(wide);
        }
    }
    r.Int("initialHSNum", out.initialHSNum, L::kMinInitialHS, L::kMaxInitialHS, L::kMinInitialHS);
    if (const Value* v = r.Find("placeModeIndex")) {
        int64_t wide = 0;
        if (!WideInt(*v, wide)) {
            r.Repair("placeModeIndex", "is not a number");
            wide = 0;
        }
        // Any number above 0 means click, so 7 is stored as 1 and -1 as 0, without a note.
        out.placeModeIndex = wide > 0 ? 1 : 0;
    }
    r.Volume("volume", out.volume);
    r.IntList("gameLevel", out.gameLevel, L::kMinGameLevel, L::kMaxGameLevel, L::kMinGameLevel, {1, 1, 1, 1});
    r.IntList("levelStars", out.levelStars, 0, L::kMaxLevelStars, 0, {});
    r.Int("daysOfEndlessMode", out.daysOfEndlessMode, 0, L::kMaxBestEndlessDay, 0);
    // Read with the full int range because the proper limits depend on the place in the list and
    // on its length. SanitiseEndlessList applies them, so it has to run after these reads.
    r.IntList("endlessLevelData1_1", out.endlessLevelData1_1, kIntMin, kIntMax, 0, {});
    r.IntList("endlessLevelData1_2", out.endlessLevelData1_2, kIntMin, kIntMax, 0, {});
    r.IntList("endlessLevelData1_3", out.endlessLevelData1_3, kIntMin, kIntMax, 0, {});
    SanitiseEndlessList(out.endlessLevelData1_1, "endlessLevelData1_1", repairs);
    SanitiseEndlessList(out.endlessLevelData1_2, "endlessLevelData1_2", repairs);
    SanitiseEndlessList(out.endlessLevelData1_3, "endlessLevelData1_3", repairs);
    r.IntList("victoryNumOfBossLevel", out.victoryNumOfBossLevel, 0, L::kMaxBossVictories, 0, {0});
    r.BoolList("unlockCharacterCards", out.unlockCharacterCards);
    r.BoolList("unlockPropCards", out.unlockPropCards);
    if (const Value* v = r.Find("selectedCardsID")) {
        out.selectedCardsID.clear();
        if (!v->IsArray()) {
            r.Repair("selectedCardsID", "is not a list");
        } else {
            // Unlike the lists read by position, this one closes up over bad entries and keeps the
            // first of each ID in order: [101, "x", 101, 203] becomes [101, 203] with two notes.
            for (const Value& e : v->items()) {
                int id = 0;
                // Not a card ID, or chosen twice: dropped, since a bar slot cannot hold it.
                if (!e.GetInt(id)) {
                    r.Repair("selectedCardsID", "holds a value that is not a card ID");
                    continue;
                }
                bool seen = false;
                for (int have : out.selectedCardsID)
                    seen = seen || have == id;
                if (seen) {
                    r.Repair("selectedCardsID", "holds a card twice");
                    continue;
                }
                out.selectedCardsID.push_back(id);
            }
        }
    }
    r.IntList("skillIndexOfCharacters", out.skillIndexOfCharacters, 0, kIntMax, 0, {});
}

// out is reset first, so after an Empty or Damaged result the caller holds a default record and
// not leftovers from an earlier one.
PlayerDataJson::Result PlayerDataJson::Parse(std::string_view text, PlayerData& out) {
    Result result;
    out = PlayerData();
    // Compared as unsigned char because plain char may be signed, and a negative value would never
    // equal 0xEF.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF) {
        // Some editors put one in front; the record behind it is still the player's.
        result.hadByteOrderMark = true;
        // Removed before the checks below, so a file holding just these three bytes counts as
        // empty and they do not add to the size.
        text.remove_prefix(3);
    }
    if (IsBlank(text)) {
        result.status = Status::Empty;
        return result;
    }
    // Comes after the blank test, so an oversized file of nothing but whitespace is reported as
    // Empty, not Damaged.
    if (text.size() > kMaxFileBytes) {
        result.status = Status::Damaged;
        result.reason = "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return result;
    }
    Value root;
    std::string error;
    engine::JsonLimits limits;
    limits.maxBytes = kMaxFileBytes;
    limits.maxDepth = kMaxDepth;
    if (!engine::ParseJson(text, root, error, limits)) {
        result.status = Status::Damaged;
        result.reason = "not valid JSON (" + error + ")";
        return result;
    }
    // Valid JSON such as [] or 5 gets this far. Without this check FromValue would return silently
    // and the defaults would pass for a loaded save.
    if (!root.IsObject()) {
        result.status = Status::Damaged;
        result.reason = "the top level is not a record";
        return result;
    }
    FromValue(root, out, result.repairs);
    return result;
}

// Covers each field of PlayerData under the key FromValue reads; a new field needs a line in both,
// or it is lost on the next save. Apart from volumes that are not finite, values are written as
// they stand, since limits are applied on reading.
Value PlayerDataJson::ToValue(const PlayerData& d) {
    Value o = Value::MakeObject();
    o.Set("isFirstTime", Value(d.isFirstTime));
    o.Set("isViewUpdateInfo3", Value(d.isViewUpdateInfo3));
    o.Set("isGetComAwards5", Value(d.isGetComAwards5));
    o.Set("zsNum", Value(static_cast<int64_t>(d.zsNum)));
    o.Set("starNum", Value(static_cast<int64_t>(d.starNum)));
    o.Set("cardBarNum", Value(static_cast<int64_t>(d.cardBarNum)));
    o.Set("initialHSNum", Value(static_cast<int64_t>(d.initialHSNum)));
    o.Set("placeModeIndex", Value(static_cast<int64_t>(d.placeModeIndex)));
    Value volume = Value::MakeObject();
    volume.Set("x", FloatValue(d.volume.x));
    volume.Set("y", FloatValue(d.volume.y));
    volume.Set("z", FloatValue(d.volume.z));
    o.Set("volume", std::move(volume));
    o.Set("gameLevel", IntArray(d.gameLevel));
    o.Set("levelStars", IntArray(d.levelStars));
    o.Set("daysOfEndlessMode", Value(static_cast<int64_t>(d.daysOfEndlessMode)));
    o.Set("endlessLevelData1_1", IntArray(d.endlessLevelData1_1));
    o.Set("endlessLevelData1_2", IntArray(d.endlessLevelData1_2));
    o.Set("endlessLevelData1_3", IntArray(d.endlessLevelData1_3));
    o.Set("victoryNumOfBossLevel", IntArray(d.victoryNumOfBossLevel));
    o.Set("unlockCharacterCards", BoolArray(d.unlockCharacterCards));
    o.Set("unlockPropCards", BoolArray(d.unlockPropCards));
    o.Set("selectedCardsID", IntArray(d.selectedCardsID));
    o.Set("skillIndexOfCharacters", IntArray(d.skillIndexOfCharacters));
    return o;
}

std::string PlayerDataJson::Write(const PlayerData& data) {
    std::string text = engine::WriteJson(ToValue(data), true);
    // Whitespace after the top-level value is valid JSON, so the added line end does not disturb
    // reading the text back.
    text.push_back('\n');
    return text;
}

}  // namespace DataManagement
