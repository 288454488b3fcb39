/*
 * Reads a Color from an array of at least three numbers or from a hex string, and refuses other
 * lengths and stray characters.
 */
#include "engine/core/fields.h"

#include <cstdlib>

namespace engine {

bool FieldTraits<Color>::Read(const Value& v, Color& out, ReadContext&) {
    if (v.IsArray() && v.size() >= 3) {
        out.a = 1;
        return v[0].GetFloat(out.r) && v[1].GetFloat(out.g) && v[2].GetFloat(out.b) &&
               (v.size() < 4 || v[3].GetFloat(out.a));
    }
    if (v.IsString()) {
        const std::string& s = v.AsString();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        char* end = nullptr;
        unsigned long n = std::strtoul(s.c_str() + 1, &end, 16);
        if (*end) return false;
        // #ff8000 reads as 0xff8000 and becomes 0xff8000ff, so six digits mean opaque.
        if (s.size() == 7) n = (n << 8) | 0xFF;
        out = Color::FromRgba8((n >> 24) & 0xFF, (n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF);
        return true;
    }
    return false;
}

}  // namespace engine
