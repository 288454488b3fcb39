/*
 * Stores a material's float properties in a small fixed array searched by integer id. PropertyToID
 * maps names to ids through one table shared by all materials, and the Read function uses it to
 * fill a material from a template object.
 */
#include "engine/render/material_properties.h"

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {
std::vector<std::string>& Names() {
    // An id is an index into this table, so "_Flash" is 0 and "_Alpha" is 1; reordering them would
    // change their ids.
    static std::vector<std::string> names = {"_Flash", "_Alpha"};
    return names;
}
}  // namespace

int MaterialProperties::PropertyToID(std::string_view name) {
    auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    // An unknown name is registered by asking for it. Names are only appended, so ids already
    // handed out stay valid.
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

bool MaterialProperties::SetFloat(int id, float value) {
    for (int i = 0; i < count_; ++i)
        if (entries_[i].id == id) {
            entries_[i].value = value;
            return true;
        }
    // Reached only for a new id, so a full material still accepts updates to the properties it
    // has.
    if (count_ >= kCapacity) {
        Log::Warn("render: a material holds at most %d float properties", kCapacity);
        return false;
    }
    entries_[count_++] = {id, value};
    return true;
}

float MaterialProperties::GetFloat(int id, float fallback) const {
    for (int i = 0; i < count_; ++i)
        if (entries_[i].id == id) return entries_[i].value;
    return fallback;
}

bool MaterialProperties::HasFloat(int id) const {
    for (int i = 0; i < count_; ++i)
        if (entries_[i].id == id) return true;
    return false;
}

bool FieldTraits<MaterialProperties>::Read(const Value& v, MaterialProperties& out, ReadContext&) {
    if (!v.IsObject()) return false;
    bool ok = true;
    for (const auto& [name, value] : v.members()) {
        float f = 0;
        // A bad member does not stop the loop: the others are still stored, so false does not mean
        // `out` is unchanged. A value that is not a float is skipped before its name is
        // registered.
        if (!value.GetFloat(f) || !out.SetFloat(MaterialProperties::PropertyToID(name), f)) ok = false;
    }
    return ok;
}

}  // namespace engine
