#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "engine/render/art/art_desc.h"

namespace engine {

using ArtPalette = std::map<std::string, Color, std::less<>>;

// Reads art descriptions from data. A document is {"palette": {...}, "sprites": [...]}
// (or one sprite object). Colours are "#rgb", "#rrggbb", "#rrggbbaa", a palette name, or an
// [r, g, b, a] array of 0..255, each optionally followed by modifiers ":d20" (darker by
// 20 %), ":l20" (lighter), ":a50" (alpha 50 %). A sprite may start from another with
// "base", then "override" shapes by id, "remove" ids, put shapes "under" or "add" them
// on top, or "addTo" a group by id. Fields absent from an object leave what was there, which is how overrides
// work.
class ArtParser {
public:
    // Takes one document's palette and sprites; the sprites are built by Build.
    bool AddDocument(const Value& root, std::string_view source, std::string& error);
    // Builds every sprite added so far, bases first. Broken sprites are left out and their
    // problems listed in `errors`; the others are returned in the order they were added.
    void Build(std::vector<ArtDesc>& out, std::vector<std::string>& errors) const;

    const ArtPalette& palette() const { return palette_; }

    static bool ParseColor(const Value& v, const ArtPalette& palette, Color& out, std::string& error);
    static bool ParseColor(std::string_view text, const ArtPalette& palette, Color& out, std::string& error);
    static bool ApplyShape(const Value& v, const ArtPalette& palette, ArtShape& shape, std::string& error);
    // Sprite-level fields only (size, pivot, style...); shapes are handled by Build.
    static bool ApplySprite(const Value& v, const ArtPalette& palette, ArtDesc& desc, std::string& error);

private:
    struct Entry {
        std::string name;
        std::string source;
        Value value;
    };
    bool BuildOne(const std::string& name, std::map<std::string, ArtDesc, std::less<>>& done,
                  std::vector<std::string>& visiting, std::string& error) const;
    std::vector<Entry> entries_;
    std::map<std::string, size_t, std::less<>> byName_;
    ArtPalette palette_;
};

}  // namespace engine
