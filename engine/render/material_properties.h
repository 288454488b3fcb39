#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/fields.h"

namespace engine {

// The float properties of one renderer's material, by property id. Ids come from names once
// (PropertyToID); the draw reads "_Flash" (0 = as drawn, 1 = pure white, the hit flash) and
// "_Alpha" (multiplies the colour's alpha; 1 when unset). Other names are kept for game code
// (a fade amount, a dissolve value) and do not change the picture. At most kCapacity
// properties per renderer; more are refused with a log line.
class MaterialProperties {
public:
    static constexpr int kFlash = 0;
    static constexpr int kAlpha = 1;
    static constexpr int kCapacity = 8;

    // The same id for the same name for the whole run. Cheap for known names; the first use
    // of a new name stores it.
    static int PropertyToID(std::string_view name);

    bool SetFloat(int id, float value);
    float GetFloat(int id, float fallback = 0) const;
    bool HasFloat(int id) const;
    void Clear() { count_ = 0; }
    int count() const { return count_; }

private:
    struct Entry {
        int id;
        float value;
    };
    std::array<Entry, kCapacity> entries_{};
    uint8_t count_ = 0;
};

// Starting values in templates: {"_FadeAmount": 0.5, "_Flash": 0}.
template <>
struct FieldTraits<MaterialProperties> {
    static constexpr bool kHoldsReferences = false;
    static bool Read(const Value& v, MaterialProperties& out, ReadContext& ctx);
};

}  // namespace engine
