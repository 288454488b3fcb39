/*
 * Maps layer names to indices and back through one table, and reads a layer from template data. An
 * unknown name becomes Default in Named, while Read refuses it and leaves the output untouched.
 */
#include "engine/render/sorting_layers.h"

#include "engine/core/log.h"

namespace engine {
namespace {
// The position is the id, so the order must match the constants: kNames[4] is "Enemy", kEnemy is
// 4.
constexpr const char* kNames[SortingLayers::kCount] = {
    "Background", "Ground", "Default", "Character", "Enemy", "Bullet", "Effect", "Foreground", "UI"};
}

int16_t SortingLayers::NameToID(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (name == kNames[i]) return static_cast<int16_t>(i);
    return -1;
}

const char* SortingLayers::IDToName(int16_t id) {
    return id >= 0 && id < kCount ? kNames[id] : kNames[kDefault];
}

SortingLayerId SortingLayerId::Named(std::string_view name) {
    int16_t id = SortingLayers::NameToID(name);
    if (id < 0) {
        Log::Warn("render: no sorting layer '%.*s', using Default", static_cast<int>(name.size()),
                  name.data());
        return {};
    }
    return {id};
}

bool FieldTraits<SortingLayerId>::Read(const Value& v, SortingLayerId& out, ReadContext&) {
    if (v.IsString()) {
        int16_t id = SortingLayers::NameToID(v.AsString());
        if (id < 0) return false;
        out.value = id;
        return true;
    }
    int i = 0;
    // Checked before narrowing: 65538 cast to int16_t would turn into 2, a valid layer.
    if (!v.GetInt(i) || i < 0 || i >= SortingLayers::kCount) return false;
    out.value = static_cast<int16_t>(i);
    return true;
}

}  // namespace engine
