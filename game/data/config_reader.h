#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/value.h"
#include "game/data/vector2_int.h"

namespace DataManagement {

// Reads the fields of one configuration record. A missing key keeps the field's default; a
// key of the wrong type (or a number out of range) records an error naming the record and
// the key, and leaves the field untouched, so a bad resource is reported, not half-used.
class ConfigReader {
public:
    ConfigReader(const engine::Value& object, std::string where, std::string& error);

    bool ok() const { return ok_; }
    const engine::Value* Find(const char* key) const;

    void Int(const char* key, int& out);
    void Float(const char* key, float& out);
    void Bool(const char* key, bool& out);
    void String(const char* key, std::string& out);
    // A string, or null for "none".
    void Name(const char* key, std::string& out);
    void IntArray(const char* key, std::vector<int>& out);
    void StringArray(const char* key, std::vector<std::string>& out);
    void Vec2(const char* key, engine::Vec2& out);
    void Vector2(const char* key, Vector2Int& out);

    // For nested records and lists of records.
    const engine::Value* Array(const char* key);
    const std::string& where() const { return where_; }
    void Fail(const std::string& message);

    static bool ReadVec3(const engine::Value& v, engine::Vec3& out);

private:
    const engine::Value& object_;
    std::string where_;
    std::string& error_;
    bool ok_ = true;
};

}  // namespace DataManagement
