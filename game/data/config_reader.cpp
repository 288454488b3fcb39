/*
 * Reads typed fields out of one configuration object and collects the first failure as text. The
 * field readers share a pattern: look the key up, return quietly if it is missing, convert, and
 * call Fail on a wrong type. Failure is sticky, so a caller can read a whole record and test ok()
 * once at the end.
 */
#include "game/data/config_reader.h"

namespace DataManagement {

// The object and the error string are held by reference, so both must outlive the reader. The
// label is moved in and owned.
ConfigReader::ConfigReader(const engine::Value& object, std::string where, std::string& error)
    : object_(object), where_(std::move(where)), error_(error) {
    if (!object_.IsObject()) Fail("is not an object");
}

// Text already in the shared string is kept, even from another reader, so the first cause is what
// gets reported. ok_ still drops, so this reader fails even when its own message is discarded.
void ConfigReader::Fail(const std::string& message) {
    if (ok_ && error_.empty()) error_ = where_ + ": " + message;
    ok_ = false;
}

// The type check lets the field readers run on a value that is not an object: the keys then count
// as missing, and the constructor has already recorded the failure.
const engine::Value* ConfigReader::Find(const char* key) const {
    return object_.IsObject() ? object_.Find(key) : nullptr;
}

void ConfigReader::Int(const char* key, int& out) {
    const engine::Value* v = Find(key);
    if (!v) return;
    int i = 0;
    if (v->GetInt(i))
        out = i;
    else
        Fail(std::string("\"") + key + "\" is not a 32-bit integer");
}

void ConfigReader::Float(const char* key, float& out) {
    const engine::Value* v = Find(key);
    if (!v) return;
    float f = 0;
    if (v->GetFloat(f))
        out = f;
    else
        Fail(std::string("\"") + key + "\" is not a finite number");
}

void ConfigReader::Bool(const char* key, bool& out) {
    const engine::Value* v = Find(key);
    if (!v) return;
    bool b = false;
    if (v->GetBool(b))
        out = b;
    else
        Fail(std::string("\"") + key + "\" is not true or false");
}

void ConfigReader::String(const char* key, std::string& out) {
    const engine::Value* v = Find(key);
    if (!v) return;
    if (!v->GetString(out)) Fail(std::string("\"") + key + "\" is not a string");
}

// Differs from String in accepting null, which clears the field. A missing key, by contrast,
// leaves the default in place.
void ConfigReader::Name(const char* key, std::string& out) {
    const engine::Value* v = Find(key);
    if (!v) return;
    if (v->IsNull()) {
        out.clear();
        return;
    }
    if (!v->GetString(out)) Fail(std::string("\"") + key + "\" is not a name or null");
}

// Elements go into a local vector that replaces `out` after the last one has converted. One bad
// element therefore leaves the old list whole.
void ConfigReader::IntArray(const char* key, std::vector<int>& out) {
    const engine::Value* v = Find(key);
    if (!v) return;
    if (!v->IsArray()) return Fail(std::string("\"") + key + "\" is not an array");
    std::vector<int> read;
    read.reserve(v->size());
    for (const engine::Value& e : v->items()) {
        int i = 0;
        if (!e.GetInt(i))
            return Fail(std::string("\"") + key + "\" holds a value that is not a 32-bit integer");
        read.push_back(i);
    }
    out = std::move(read);
}

void ConfigReader::StringArray(const char* key, std::vector<std::string>& out) {
    const engine::Value* v = Find(key);
    if (!v) return;
    if (!v->IsArray()) return Fail(std::string("\"") + key + "\" is not an array");
    std::vector<std::string> read;
    read.reserve(v->size());
    for (const engine::Value& e : v->items()) {
        std::string s;
        if (e.IsNull()) {
            // A null element becomes an empty string instead of being dropped, so later entries
            // keep their positions.
            read.emplace_back();
            continue;
        }
        if (!e.GetString(s)) return Fail(std::string("\"") + key + "\" holds a value that is not a string");
        read.push_back(std::move(s));
    }
    out = std::move(read);
}

// Accepts {"x": 1, "y": 2} or [1, 2]. Both components must convert, and an array of another length
// is an error.
void ConfigReader::Vec2(const char* key, engine::Vec2& out) {
    const engine::Value* v = Find(key);
    if (!v) return;
    engine::Vec2 r;
    bool good = false;
    if (v->IsObject())
        good = (*v)["x"].GetFloat(r.x) && (*v)["y"].GetFloat(r.y);
    else if (v->IsArray() && v->size() == 2)
        good = (*v)[0].GetFloat(r.x) && (*v)[1].GetFloat(r.y);
    if (good)
        out = r;
    else
        Fail(std::string("\"") + key + "\" is not a 2D vector");
}

// Takes the same two forms as Vec2, but the components must be integers.
void ConfigReader::Vector2(const char* key, Vector2Int& out) {
    const engine::Value* v = Find(key);
    if (!v) return;
    Vector2Int r;
    bool good = false;
    if (v->IsObject())
        good = (*v)["x"].GetInt(r.x) && (*v)["y"].GetInt(r.y);
    else if (v->IsArray() && v->size() == 2)
        good = (*v)[0].GetInt(r.x) && (*v)[1].GetInt(r.y);
    if (good)
        out = r;
    else
        Fail(std::string("\"") + key + "\" is not a 2D integer vector");
}

// Returns nullptr both for a missing key and for a wrong type, but only the wrong type is recorded
// as a failure. Callers that care must test ok() afterwards.
const engine::Value* ConfigReader::Array(const char* key) {
    const engine::Value* v = Find(key);
    if (!v) return nullptr;
    if (!v->IsArray()) {
        Fail(std::string("\"") + key + "\" is not an array");
        return nullptr;
    }
    return v;
}

// Static, so it records no error and the caller has to act on false. z may be left out and then
// keeps its default, but a z that is present must be a number. `out` is written on success only.
bool ConfigReader::ReadVec3(const engine::Value& v, engine::Vec3& out) {
    engine::Vec3 r;
    if (v.IsObject()) {
        if (!v["x"].GetFloat(r.x) || !v["y"].GetFloat(r.y)) return false;
        if (const engine::Value* z = v.Find("z"); z && !z->GetFloat(r.z)) return false;
    } else if (v.IsArray() && (v.size() == 2 || v.size() == 3)) {
        if (!v[0].GetFloat(r.x) || !v[1].GetFloat(r.y)) return false;
        if (v.size() == 3 && !v[2].GetFloat(r.z)) return false;
    } else {
        return false;
    }
    out = r;
    return true;
}

}  // namespace DataManagement
