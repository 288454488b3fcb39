#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "game/data/player_data.h"

namespace DataManagement {

// Reads and writes the player record. Reading never trusts the text: it is bounded in size
// and depth, a value of the wrong type for one key falls back to that key's default, and
// numbers are clamped to their ranges instead of being narrowed.
class PlayerDataJson {
public:
    static constexpr size_t kMaxFileBytes = 1u << 20;  // a real save is a few tens of kilobytes
    static constexpr int kMaxDepth = 16;               // a real save nests three deep

    enum class Status {
        Ok,       // a record (possibly with keys repaired)
        Empty,    // nothing but white space: as if there were no file
        Damaged,  // not a record at all
    };
    struct Result {
        Status status = Status::Ok;
        std::string reason;                // why it is damaged
        std::vector<std::string> repairs;  // keys that were replaced or clamped
        bool hadByteOrderMark = false;
    };

    static Result Parse(std::string_view text, PlayerData& out);
    // Keys missing from `object` keep the values already in `out`.
    static void FromValue(const engine::Value& object, PlayerData& out, std::vector<std::string>& repairs);

    static engine::Value ToValue(const PlayerData& data);
    // Indented JSON followed by a line end, locale-independent.
    static std::string Write(const PlayerData& data);
};

}  // namespace DataManagement
