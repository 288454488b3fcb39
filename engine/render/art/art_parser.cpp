/*
 * Turns parsed JSON-like values into sprite descriptions in two phases. AddDocument merges
 * palettes and files raw sprite values under their names; Build then resolves bases and converts
 * the values, so documents can arrive in any order and a sprite may use a base or colour added
 * later. Conversion works by overlay: a key that is absent leaves its target as it was, which is
 * how derived sprites and overrides keep inherited fields. Helpers return false with a message in
 * `error`, and callers put context in front of it on the way up. After a failure the target may be
 * half written, so it has to be dropped.
 */
#include "engine/render/art/art_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Caps on input size and recursion. kMaxNesting bounds two separate recursions: groups inside
// groups, and sprites built on other sprites.
constexpr int kMaxSprites = 4096;
constexpr int kMaxShapesPerList = 2048;
constexpr int kMaxNesting = 16;

// The -1 for a character outside the hex digits is what ParseHex tests for.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts 3, 4, 6 or 8 digits after '#'; the forms without alpha come out opaque. `out` is written
// only on success.
bool ParseHex(std::string_view s, Color& out) {
    if (s.empty() || s[0] != '#') return false;
    s.remove_prefix(1);
    int v[8];
    for (size_t i = 0; i < s.size(); ++i) {
        // The length test must come first: a ninth digit is refused before it could be stored past
        // the end of v.
        if (i >= 8 || (v[i] = HexDigit(s[i])) < 0) return false;
    }
    auto byte2 = [&](int i) { return (v[i] * 16 + v[i + 1]) / 255.f; };
    // Multiplying one digit by 17 doubles it, so the short form matches the long one: '8' gives 8
    // * 17 = 136, the same as "88" (8 * 16 + 8).
    auto byte1 = [&](int i) { return v[i] * 17 / 255.f; };
    switch (s.size()) {
        case 3:
            out = {byte1(0), byte1(1), byte1(2), 1};
            return true;
        case 4:
            out = {byte1(0), byte1(1), byte1(2), byte1(3)};
            return true;
        case 6:
            out = {byte2(0), byte2(2), byte2(4), 1};
            return true;
        case 8:
            out = {byte2(0), byte2(2), byte2(4), byte2(6)};
            return true;
        default:
            return false;
    }
}

// A missing key counts as success and leaves `out` alone. The overlay of derived sprites and
// overrides rests on this, so callers must have a default or inherited value in `out` beforehand.
bool ReadFloat(const Value& obj, std::string_view key, float& out, std::string& error) {
    const Value* v = obj.Find(key);
    if (!v) return true;
    if (!v->GetFloat(out)) {
        error = "'" + std::string(key) + "' must be a number";
        return false;
    }
    return true;
}

bool ReadInt(const Value& obj, std::string_view key, int& out, std::string& error) {
    const Value* v = obj.Find(key);
    if (!v) return true;
    float f = 0;
    // The magnitude limit keeps the later narrowing to int well inside its range.
    if (!v->GetFloat(f) || std::fabs(f) > 1e6f) {
        error = "'" + std::string(key) + "' must be a whole number";
        return false;
    }
    // Fractions are rounded to the nearest integer, halves away from zero, so 2.6 becomes 3 and
    // -2.5 becomes -3.
    out = static_cast<int>(std::lround(f));
    return true;
}

bool ReadBool(const Value& obj, std::string_view key, bool& out, std::string& error) {
    const Value* v = obj.Find(key);
    if (!v) return true;
    if (!v->GetBool(out)) {
        error = "'" + std::string(key) + "' must be true or false";
        return false;
    }
    return true;
}

// Reports no error text, so it can also be used to probe a value's form. If the second number
// fails, out.x may already have changed.
bool ToVec2(const Value& v, Vec2& out) {
    if (!v.IsArray() || v.size() != 2) return false;
    return v[0].GetFloat(out.x) && v[1].GetFloat(out.y);
}

bool ReadVec2(const Value& obj, std::string_view key, Vec2& out, std::string& error) {
    const Value* v = obj.Find(key);
    if (!v) return true;
    if (!ToVec2(*v, out)) {
        error = "'" + std::string(key) + "' must be [x, y]";
        return false;
    }
    return true;
}

// Replaces the old contents of `out`. An empty list is accepted and gives no points.
bool ReadPoints(const Value& v, std::vector<Vec2>& out, std::string& error) {
    out.clear();
    if (!v.IsArray()) {
        error = "'points' must be a list";
        return false;
    }
    // The cap counts list items, not points: the nested form may hold 2048 points, the flat form
    // 1024.
    if (v.size() > 2048) {
        error = "too many points";
        return false;
    }
    // Either [[x, y], ...] or a flat [x, y, x, y, ...].
    if (v.size() > 0 && v[0].IsArray()) {
        for (const Value& p : v.items()) {
            Vec2 q;
            if (!ToVec2(p, q)) {
                error = "each point must be [x, y]";
                return false;
            }
            out.push_back(q);
        }
        return true;
    }
    // An odd count would leave an x without its y, and the loop below would read one item past the
    // end.
    if (v.size() % 2 != 0) {
        error = "a flat point list needs an even count";
        return false;
    }
    for (size_t i = 0; i < v.size(); i += 2) {
        Vec2 q;
        if (!v[i].GetFloat(q.x) || !v[i + 1].GetFloat(q.y)) {
            error = "points must be numbers";
            return false;
        }
        out.push_back(q);
    }
    return true;
}

// ParseColor's message doesn't say which field was wrong, so the key is put in front of it.
bool ReadColor(const Value& obj, std::string_view key, const ArtPalette& pal, Color& out,
               std::string& error) {
    const Value* v = obj.Find(key);
    if (!v) return true;
    if (!ArtParser::ParseColor(*v, pal, out, error)) {
        error = "'" + std::string(key) + "': " + error;
        return false;
    }
    return true;
}

// Fills the stops, the stop count and the plain colour of a gradient. The kind and the geometry
// are left to ParsePaint.
bool ParseStops(const Value& list, const ArtPalette& pal, ArtPaint& paint, std::string& error) {
    // The upper bound is the capacity of paint.stops, which the loop below indexes directly. The
    // lower bound of two keeps the division for the even spread from dividing by zero.
    if (!list.IsArray() || list.size() < 2 || list.size() > paint.stops.size()) {
        error = "a gradient needs 2 to 4 colours";
        return false;
    }
    paint.stopCount = static_cast<int>(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const Value& s = list[i];
        ArtGradientStop stop;
        // Even position by index: three colours land at 0, 0.5 and 1. A plain colour keeps this
        // position even when its neighbours give their own.
        stop.t = static_cast<float>(i) / (list.size() - 1);
        // [t, colour] pairs; plain colours are spread evenly.
        if (s.IsArray() && s.size() == 2 && s[0].IsNumber() && !s[1].IsNumber()) {
            // no
            if (!s[0].GetFloat(stop.t) || !ArtParser::ParseColor(s[1], pal, stop.color, error)) return false;
        } else if (!ArtParser::ParseColor(s, pal, stop.color, error)) {
            return false;
        }
        paint.stops[i] = stop;
    }
    // Code that reads just the single colour of a gradient paint gets its first stop.
    paint.color = paint.stops[0].color;
    return true;
}

// Accepts "none" or "transparent", an object with a gradient, or anything ParseColor takes. The
// old paint is replaced as a whole, and only on success.
bool ParsePaint(const Value& v, const ArtPalette& pal, ArtPaint& paint, std::string& error) {
    // These words are tested before the palette is consulted, so a palette entry with either name
    // can't be reached through a paint.
    if (v.IsString() && (v.AsString() == "none" || v.AsString() == "transparent")) {
        paint = ArtPaint::None();
        return true;
    }
    if (v.IsObject()) {
        if (const Value* lin = v.Find("linear")) {
            // Starting from a fresh paint keeps points or stops of an inherited gradient from
            // showing through where this object leaves them out. With both keys present, 'linear'
            // wins.
            ArtPaint p;
            p.kind = ArtPaint::Kind::Linear;
            if (!ParseStops(*lin, pal, p, error) || !ReadVec2(v, "from", p.from, error) ||
                !ReadVec2(v, "to", p.to, error))
                return false;
            paint = p;
            return true;
        }
        if (const Value* rad = v.Find("radial")) {
            ArtPaint p;
            p.kind = ArtPaint::Kind::Radial;
            if (!ParseStops(*rad, pal, p, error) || !ReadVec2(v, "center", p.center, error) ||
                !ReadFloat(v, "radius", p.radius, error))
                return false;
            paint = p;
            return true;
        }
        error = "a paint object needs 'linear' or 'radial'";
        return false;
    }
    Color c;
    if (!ArtParser::ParseColor(v, pal, c, error)) return false;
    paint = ArtPaint::Solid(c);
    return true;
}

struct NamedKind {
    const char* name;
    ArtShapeKind kind;
};
// Names accepted in 'type'. "roundrect" and "polyline" are aliases: they give the same kind as
// "rect" and "line", so later code can't tell which word was used.
constexpr NamedKind kKinds[] = {
    {"rect", ArtShapeKind::Rect},       {"roundrect", ArtShapeKind::Rect},  {"circle", ArtShapeKind::Circle},
    {"ellipse", ArtShapeKind::Ellipse}, {"polygon", ArtShapeKind::Polygon}, {"star", ArtShapeKind::Star},
    {"line", ArtShapeKind::Line},       {"polyline", ArtShapeKind::Line},   {"arc", ArtShapeKind::Arc},
    {"ring", ArtShapeKind::Ring},       {"capsule", ArtShapeKind::Capsule}, {"group", ArtShapeKind::Group},
    {"eyes", ArtShapeKind::Eyes},       {"mark", ArtShapeKind::Mark},       {"label", ArtShapeKind::Label},
};

struct NamedMood {
    const char* name;
    ArtEyeMood mood;
};
constexpr NamedMood kMoods[] = {
    {"normal", ArtEyeMood::Normal},   {"happy", ArtEyeMood::Happy},   {"angry", ArtEyeMood::Angry},
    {"sleepy", ArtEyeMood::Sleepy},   {"dizzy", ArtEyeMood::Dizzy},   {"dead", ArtEyeMood::Dead},
    {"focused", ArtEyeMood::Focused}, {"scared", ArtEyeMood::Scared}, {"closed", ArtEyeMood::Closed},
};

// The default colour is text in the same syntax as the input and goes through ParseColor when the
// mark is applied.
struct NamedMark {
    const char* name;
    ArtMarkKind kind;
    const char* defaultColor;
};
constexpr NamedMark kMarks[] = {
    {"blush", ArtMarkKind::Blush, "#ff7f9a99"}, {"stripes", ArtMarkKind::Stripes, "#00000040"},
    {"spots", ArtMarkKind::Spots, "#ffffff66"}, {"stitches", ArtMarkKind::Stitches, "#2a1f33"},
    {"bolt", ArtMarkKind::Bolt, "#ffe14d"},     {"sparkle", ArtMarkKind::Sparkle, "#ffffff"},
    {"crack", ArtMarkKind::Crack, "#2a1f33"},   {"cross", ArtMarkKind::Cross, "#2a1f33"},
    {"plus", ArtMarkKind::Plus, "#ffffff"},     {"rivets", ArtMarkKind::Rivets, "#c9ced8"},
};

// Declared ahead because the two functions call each other: a shape parses its child list, and the
// list parses each of its shapes.
bool ParseShapeList(const Value& list, const ArtPalette& pal, std::vector<ArtShape>& out, std::string& error,
                    int depth);
bool ApplyShapeImpl(const Value& v, const ArtPalette& pal, ArtShape& s, std::string& error, int depth);

}  // namespace

// Reads a base colour, '#' hex or a palette name, followed by any number of ':' modifiers, each a
// letter and a percentage. They apply from left to right, so order matters: black with ":l50:d50"
// goes to 0.5 and then 0.25, while ":d50:l50" stays at 0 and then goes to 0.5.
bool ArtParser::ParseColor(std::string_view text, const ArtPalette& pal, Color& out, std::string& error) {
    size_t colon = text.find(':');
    // Without a colon the position is npos, and substr then takes the whole text.
    std::string_view head = text.substr(0, colon);
    Color c;
    if (!head.empty() && head[0] == '#') {
        if (!ParseHex(head, c)) {
            error = "bad colour '" + std::string(text) + "'";
            return false;
        }
    } else {
        auto it = pal.find(head);
        if (it == pal.end()) {
            error = "unknown colour '" + std::string(head) + "'";
            return false;
        }
        c = it->second;
    }
    while (colon != std::string_view::npos) {
        size_t next = text.find(':', colon + 1);
        std::string_view mod =
            text.substr(colon + 1, next == std::string_view::npos ? next : next - colon - 1);
        // Advancing before the checks is fine because `mod` is already cut out; after the last
        // modifier this becomes npos and ends the loop.
        colon = next;
        if (mod.size() < 2) {
            error = "bad colour modifier in '" + std::string(text) + "'";
            return false;
        }
        // strtod needs a terminated string, which a view into the middle of the text can't give,
        // hence the copy.
        std::string num(mod.substr(1));
        char* end = nullptr;
        double pct = std::strtod(num.c_str(), &end);
        // The end pointer catches both no number at all and trailing characters, as in "d20x". The
        // finite test is needed because strtod also accepts "nan", which would pass both range
        // comparisons.
        if (end == num.c_str() || *end != '\0' || !std::isfinite(pct) || pct < 0 || pct > 100) {
            error = "bad colour modifier in '" + std::string(text) + "'";
            return false;
        }
        float k = static_cast<float>(pct / 100.0);
        switch (mod[0]) {
            case 'd':
                // Scales towards black: 'd20' takes a channel of 1.0 to 0.8. Alpha is kept.
                c = {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a};
                break;
            case 'l':
                // Moves each channel the given part of its way to white: 'l50' takes 0.4 to 0.4 +
                // 0.6 * 0.5 = 0.7.
                c = {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
                break;
            case 'a':
                // Sets alpha outright instead of scaling it, so ':a50' gives 0.5 even on a colour
                // that was already translucent.
                c.a = k;
                break;
            default:
                error = "bad colour modifier in '" + std::string(text) + "'";
                return false;
        }
    }
    out = c;
    return true;
}

bool ArtParser::ParseColor(const Value& v, const ArtPalette& pal, Color& out, std::string& error) {
    if (v.IsString()) return ParseColor(std::string_view(v.AsString()), pal, out, error);
    if (v.IsArray() && (v.size() == 3 || v.size() == 4)) {
        // The fourth channel starts at 255 so that a three-item list comes out opaque.
        float ch[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].GetFloat(ch[i]) || ch[i] < 0 || ch[i] > 255) {
                error = "colour channels are 0..255";
                return false;
            }
        }
        out = {ch[0] / 255.f, ch[1] / 255.f, ch[2] / 255.f, ch[3] / 255.f};
        return true;
    }
    error = "a colour is \"#rrggbb\", a palette name or [r, g, b, a]";
    return false;
}

// Patches `s` with the fields present in `v`. No 'type' is required here, unlike for the entries
// of a shape list, so it suits partial edits of an existing shape.
bool ArtParser::ApplyShape(const Value& v, const ArtPalette& pal, ArtShape& s, std::string& error) {
    if (!v.IsObject()) {
        error = "a shape must be an object";
        return false;
    }
    return ApplyShapeImpl(v, pal, s, error, 0);
}

namespace {

// Overlays the fields of `v` on `s`, whether `s` is new or inherited. Where several keys write the
// same field, the one read later wins, so the order of the blocks is part of the format.
bool ApplyShapeImpl(const Value& v, const ArtPalette& pal, ArtShape& s, std::string& error, int depth) {
    // Shapes of a sprite's own list have depth 0, so groups may nest 16 levels below them; a shape
    // at depth 17 is refused.
    if (depth > kMaxNesting) {
        error = "groups nested too deep";
        return false;
    }
    if (const Value* t = v.Find("type")) {
        const std::string& name = t->AsString();
        bool found = false;
        for (const NamedKind& k : kKinds) {
            if (name == k.name) {
                s.kind = k.kind;
                found = true;
            }
        }
        if (!found) {
            error = "unknown shape type '" + name + "'";
            return false;
        }
        // Checked only when 'type' is given: a patch of an existing mark may leave out 'kind' and
        // keep the one it has.
        if (s.kind == ArtShapeKind::Mark && !v.Has("kind")) {
            error = "a mark needs a 'kind'";
            return false;
        }
    }
    if (const Value* id = v.Find("id")) {
        if (!id->GetString(s.id)) {
            error = "'id' must be a string";
            return false;
        }
    }
    // Geometry.
    if (const Value* rect = v.Find("rect")) {
        if (!rect->IsArray() || rect->size() != 4 || !(*rect)[0].GetFloat(s.pos.x) ||
            !(*rect)[1].GetFloat(s.pos.y) || !(*rect)[2].GetFloat(s.w) || !(*rect)[3].GetFloat(s.h)) {
            error = "'rect' must be [x, y, w, h]";
            return false;
        }
    }
    // 'pos' comes after 'x' and 'y' and beats them. 'rx' and 'ry' share storage with 'w' and 'h',
    // and beat those in turn.
    if (!ReadFloat(v, "x", s.pos.x, error) || !ReadFloat(v, "y", s.pos.y, error) ||
        !ReadFloat(v, "w", s.w, error) || !ReadFloat(v, "h", s.h, error) || !ReadVec2(v, "c", s.c, error) ||
        !ReadVec2(v, "pos", s.pos, error) || !ReadFloat(v, "rx", s.w, error) ||
        !ReadFloat(v, "ry", s.h, error) || !ReadFloat(v, "inner", s.inner, error) ||
        !ReadInt(v, "n", s.n, error) || !ReadFloat(v, "from", s.from, error) ||
        !ReadFloat(v, "to", s.to, error) || !ReadFloat(v, "width", s.width, error) ||
        !ReadVec2(v, "a", s.a, error) || !ReadVec2(v, "b", s.b, error) ||
        !ReadFloat(v, "rotate", s.rotate, error) || !ReadFloat(v, "scale", s.scale, error) ||
        !ReadBool(v, "flipX", s.flipX, error) || !ReadBool(v, "layer", s.layer, error) ||
        !ReadInt(v, "repeat", s.repeat, error) || !ReadVec2(v, "step", s.step, error))
        return false;
    if (const Value* r = v.Find("r")) {
        // The pair is read into a temporary so that a failed probe leaves w and h untouched when
        // 'r' is a plain number. For example, [6, 4] sets w = 6 and h = 4, while 5 sets s.r alone.
        Vec2 rr;
        if (ToVec2(*r, rr)) {  // ellipse radii as a pair
            s.w = rr.x;
            s.h = rr.y;
        } else if (!r->GetFloat(s.r)) {
            error = "'r' must be a number or [rx, ry]";
            return false;
        }
    }
    if (const Value* pts = v.Find("points")) {
        if (!ReadPoints(*pts, s.points, error)) return false;
    }
    // Style.
    if (const Value* f = v.Find("fill")) {
        if (!ParsePaint(*f, pal, s.fill, error)) {
            error = "'fill': " + error;
            return false;
        }
    }
    // Another name for 'fill' that writes the same field; if both are given, this one wins.
    if (const Value* f = v.Find("color")) {
        if (!ParsePaint(*f, pal, s.fill, error)) {
            error = "'color': " + error;
            return false;
        }
    }
    if (const Value* o = v.Find("outline")) {
        bool b = false;
        // The bool and the two words are tried before colours, because ParseColor would look the
        // words up in the palette. Anything else has to be a colour and selects a custom outline.
        if (o->GetBool(b)) {
            s.outline = b ? ArtOutline::Auto : ArtOutline::None;
        } else if (o->IsString() && (o->AsString() == "none")) {
            s.outline = ArtOutline::None;
        } else if (o->IsString() && (o->AsString() == "auto")) {
            s.outline = ArtOutline::Auto;
        } else {
            if (!ArtParser::ParseColor(*o, pal, s.outlineColor, error)) {
                error = "'outline': " + error;
                return false;
            }
            s.outline = ArtOutline::Custom;
        }
    }
    if (!ReadFloat(v, "outlineWidth", s.outlineWidth, error) || !ReadFloat(v, "soft", s.soft, error) ||
        !ReadFloat(v, "opacity", s.opacity, error) || !ReadBool(v, "gloss", s.gloss, error))
        return false;
    // An absent key leaves the three-state value as it was, so a shape that says nothing stays
    // distinct from one that says true or false.
    if (const Value* l = v.Find("lit")) {
        bool b = false;
        if (!l->GetBool(b)) {
            error = "'lit' must be true or false";
            return false;
        }
        s.lit = b ? ArtTri::On : ArtTri::Off;
    }
    if (const Value* sh = v.Find("shadow")) {
        bool b = false;
        if (sh->GetBool(b)) {
            // A plain bool flips the switch alone; offset, blur and colour keep their default or
            // inherited values.
            s.shadow.enabled = b;
        } else if (sh->IsObject()) {
            // Giving an object turns the shadow on without a separate flag, and fields it leaves
            // out keep their earlier values.
            s.shadow.enabled = true;
            if (!ReadFloat(*sh, "dx", s.shadow.offset.x, error) ||
                !ReadFloat(*sh, "dy", s.shadow.offset.y, error) ||
                !ReadFloat(*sh, "blur", s.shadow.blur, error) ||
                !ReadColor(*sh, "color", pal, s.shadow.color, error))
                return false;
        } else {
            error = "'shadow' must be true, false or {dx, dy, blur, color}";
            return false;
        }
    }
    if (const Value* b = v.Find("blend")) {
        const std::string& m = b->AsString();
        if (m == "normal")
            s.blend = ArtBlend::Normal;
        else if (m == "add")
            s.blend = ArtBlend::Add;
        else if (m == "erase")
            s.blend = ArtBlend::Erase;
        else {
            error = "unknown blend '" + m + "'";
            return false;
        }
    }
    if (const Value* c = v.Find("clip")) {
        if (!c->GetString(s.clip)) {
            error = "'clip' must be a shape id";
            return false;
        }
    }
    // Helpers.
    if (const Value* m = v.Find("mood")) {
        bool found = false;
        for (const NamedMood& k : kMoods) {
            if (m->AsString() == k.name) {
                s.mood = k.mood;
                found = true;
            }
        }
        if (!found) {
            error = "unknown eye mood '" + m->AsString() + "'";
            return false;
        }
    }
    // Has to run after 'fill' and 'color' are read, as it may write the fill colour itself.
    if (const Value* k = v.Find("kind")) {
        bool found = false;
        for (const NamedMark& mk : kMarks) {
            if (k->AsString() == mk.name) {
                std::string ignored;
                // The mark's own colour is used only if this object gives none. A patch that
                // changes just 'kind' therefore also takes the new mark's colour in place of the
                // inherited one. The message is dropped because the text comes from the table
                // above.
                if (!v.Has("fill") && !v.Has("color"))
                    ArtParser::ParseColor(std::string_view(mk.defaultColor), pal, s.fill.color, ignored);
                s.mark = mk.kind;
                found = true;
            }
        }
        if (!found) {
            error = "unknown mark kind '" + k->AsString() + "'";
            return false;
        }
    }
    if (!ReadVec2(v, "look", s.look, error) || !ReadFloat(v, "gap", s.gap, error) ||
        !ReadInt(v, "count", s.count, error) || !ReadColor(v, "ink", pal, s.ink, error) ||
        !ReadColor(v, "white", pal, s.white, error) || !ReadColor(v, "pupil", pal, s.pupil, error) ||
        !ReadFloat(v, "size", s.size, error) || !ReadBool(v, "bold", s.bold, error))
        return false;
    if (const Value* seed = v.Find("seed")) {
        int sd = 0;
        if (!seed->GetInt(sd)) {
            error = "'seed' must be a whole number";
            return false;
        }
        // A negative seed wraps modulo 2^32, so -1 becomes 4294967295 and stays a distinct seed.
        s.seed = static_cast<uint32_t>(sd);
    }
    if (const Value* t = v.Find("text")) {
        // The limit counts bytes, so text with multi-byte characters reaches it sooner.
        if (!t->GetString(s.text) || s.text.size() > 256) {
            error = "'text' must be a short string";
            return false;
        }
    }
    // A given list replaces the inherited children instead of adding to them; 'addTo' on the
    // sprite is the way to extend a group.
    if (const Value* kids = v.Find("shapes")) {
        if (!ParseShapeList(*kids, pal, s.children, error, depth + 1)) return false;
    }
    return true;
}

// Replaces `out` with new shapes that start from defaults. `depth` is the level of the shapes in
// the list, not of their parent.
bool ParseShapeList(const Value& list, const ArtPalette& pal, std::vector<ArtShape>& out, std::string& error,
                    int depth) {
    if (!list.IsArray()) {
        error = "'shapes' must be a list";
        return false;
    }
    if (list.size() > static_cast<size_t>(kMaxShapesPerList)) {
        error = "too many shapes in one list";
        return false;
    }
    out.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        const Value& sv = list[i];
        // A new shape has no kind to inherit, so 'type' is required here even though
        // ApplyShapeImpl itself accepts its absence.
        if (!sv.IsObject() || !sv.Has("type")) {
            error = "shape " + std::to_string(i) + " needs a 'type'";
            return false;
        }
        ArtShape s;
        if (!ApplyShapeImpl(sv, pal, s, error, depth)) {
            // Nested lists each add their index, and the id if it was read before the failure,
            // giving a path such as "shape 2 ('body'): shape 0: unknown shape type 'x'".
            error = "shape " + std::to_string(i) + (s.id.empty() ? "" : " ('" + s.id + "')") + ": " + error;
            return false;
        }
        out.push_back(std::move(s));
    }
    return true;
}

}  // namespace

// Overlays the sprite-wide fields on `d`, which may already hold a base's values. Shapes are
// handled by BuildOne.
bool ArtParser::ApplySprite(const Value& v, const ArtPalette& pal, ArtDesc& d, std::string& error) {
    if (const Value* size = v.Find("size")) {
        Vec2 sz;
        if (!ToVec2(*size, sz)) {
            error = "'size' must be [w, h]";
            return false;
        }
        d.width = sz.x;
        d.height = sz.y;
    }
    if (!ReadFloat(v, "scale", d.scale, error) || !ReadVec2(v, "pivot", d.pivot, error) ||
        !ReadFloat(v, "ppu", d.pixelsPerUnit, error) ||
        !ReadFloat(v, "outlineWidth", d.outlineWidth, error) || !ReadFloat(v, "light", d.light, error) ||
        !ReadBool(v, "lit", d.lit, error))
        return false;
    if (const Value* sl = v.Find("slice")) {
        if (!sl->IsArray() || sl->size() != 4 || !(*sl)[0].GetInt(d.slice.left) ||
            !(*sl)[1].GetInt(d.slice.top) || !(*sl)[2].GetInt(d.slice.right) ||
            !(*sl)[3].GetInt(d.slice.bottom) || d.slice.left < 0 || d.slice.top < 0 || d.slice.right < 0 ||
            d.slice.bottom < 0) {
            error = "'slice' must be [left, top, right, bottom] whole numbers";
            return false;
        }
    }
    if (const Value* sh = v.Find("shadow")) {
        if (!sh->IsObject() || !ReadFloat(*sh, "dx", d.shadow.offset.x, error) ||
            !ReadFloat(*sh, "dy", d.shadow.offset.y, error) ||
            !ReadFloat(*sh, "blur", d.shadow.blur, error) ||
            !ReadColor(*sh, "color", pal, d.shadow.color, error)) {
            // The field readers set their own message, so an empty one means the value wasn't an
            // object. This relies on `error` being empty on entry.
            if (error.empty()) error = "'shadow' must be {dx, dy, blur, color}";
            return false;
        }
    }
    // Checked after the overlay, so inherited and default values are covered too. Writing it as a
    // negated "greater than zero" also refuses NaN, for which the comparison is false.
    if (!(d.width > 0 && d.height > 0 && d.scale > 0 && d.pixelsPerUnit > 0)) {
        error = "size, scale and ppu must be positive";
        return false;
    }
    return true;
}

// Takes a list under 'sprites', a single sprite object with a 'name', or a palette alone. Sprite
// contents aren't examined beyond the name; mistakes in them surface in Build. Entries and colours
// accepted before an error stay registered.
bool ArtParser::AddDocument(const Value& root, std::string_view source, std::string& error) {
    const Value* sprites = nullptr;
    // Lives at function scope because `sprites` may point to it until the end of the loop below.
    Value single;
    if (root.IsObject() && root.Has("sprites")) {
        sprites = root.Find("sprites");
    } else if (root.IsObject() && root.Has("name")) {
        single = Value::MakeArray();
        single.Append(root);
        sprites = &single;
    } else if (!(root.IsObject() && root.Has("palette"))) {
        error = std::string(source) + ": expected {\"sprites\": [...]} or a sprite object";
        return false;
    }
    if (const Value* pal = root.Find("palette")) {
        if (!pal->IsObject()) {
            error = std::string(source) + ": 'palette' must be an object";
            return false;
        }
        // Entries may name earlier entries.
        for (const auto& [name, val] : pal->members()) {
            Color c;
            // Looks names up in the palette shared by all added documents, so colours from earlier
            // documents are usable too. The value is resolved here: changing a colour later
            // doesn't alter entries already derived from it.
            if (!ParseColor(val, palette_, c, error)) {
                error = std::string(source) + ": palette '" + name + "': " + error;
                return false;
            }
            // A repeated name replaces the earlier colour. As sprites are converted in Build, the
            // last definition applies to all of them, including those added before it.
            palette_[name] = c;
        }
    }
    if (!sprites) return true;
    if (!sprites->IsArray()) {
        error = std::string(source) + ": 'sprites' must be a list";
        return false;
    }
    for (const Value& sv : sprites->items()) {
        std::string name;
        if (!sv.IsObject() || !sv["name"].GetString(name) || name.empty()) {
            error = std::string(source) + ": every sprite needs a 'name'";
            return false;
        }
        // Names are unique across all added documents, not just within this one.
        if (byName_.count(name)) {
            error = std::string(source) + ": sprite '" + name + "' is defined twice";
            return false;
        }
        if (entries_.size() >= static_cast<size_t>(kMaxSprites)) {
            error = "too many sprites";
            return false;
        }
        // Stores the index the entry is about to get, so this must come before push_back. An index
        // stays valid when the vector grows, where a pointer would not.
        byName_.emplace(name, entries_.size());
        entries_.push_back({name, std::string(source), sv});
    }
    return true;
}

// Builds a sprite into `done`, building its base first by recursion. `done` saves repeated work
// when sprites share a base, and `visiting` holds the names on the current path from derived to
// base. A sprite enters `done` only when complete, so a failure leaves no partial result there.
bool ArtParser::BuildOne(const std::string& name, std::map<std::string, ArtDesc, std::less<>>& done,
                         std::vector<std::string>& visiting, std::string& error) const {
    if (done.count(name)) return true;
    auto it = byName_.find(name);
    if (it == byName_.end()) {
        error = "unknown base sprite '" + name + "'";
        return false;
    }
    // Catches loops of any length: if A is based on B and B on A, the path is [A, B] when A comes
    // up again.
    if (std::find(visiting.begin(), visiting.end(), name) != visiting.end()) {
        error = "sprite '" + name + "' is its own base";
        return false;
    }
    if (visiting.size() > static_cast<size_t>(kMaxNesting)) {
        error = "bases nested too deep";
        return false;
    }
    const Entry& e = entries_[it->second];
    const Value& v = e.value;
    ArtDesc d;
    if (const Value* base = v.Find("base")) {
        std::string baseName;
        if (!base->GetString(baseName)) {
            error = "'base' must be a sprite name";
            return false;
        }
        visiting.push_back(name);
        bool ok = BuildOne(baseName, done, visiting, error);
        visiting.pop_back();
        if (!ok) return false;
        // Copies the finished base, so the edits below don't touch it or other sprites derived
        // from it.
        d = done.at(baseName);
    }
    // Set after the copy, which would otherwise leave the base's name in place.
    d.name = name;
    if (!ApplySprite(v, palette_, d, error)) return false;
    // Replaces the whole inherited list. The edits that follow run in a fixed order: remove,
    // override, addTo, under, add. Ids brought in by 'under' or 'add' can't be overridden in the
    // same sprite, and a removed id can no longer be named.
    if (const Value* shapes = v.Find("shapes")) {
        if (!ParseShapeList(*shapes, palette_, d.shapes, error, 0)) return false;
    }
    if (const Value* rem = v.Find("remove")) {
        if (!rem->IsArray()) {
            error = "'remove' must be a list of ids";
            return false;
        }
        for (const Value& idv : rem->items()) {
            // Removing nothing is an error, so a misspelt id, or one that has vanished from the
            // base, is reported instead of ignored.
            if (d.RemoveShape(idv.AsString()) == 0) {
                error = "'remove' names unknown shape '" + idv.AsString() + "'";
                return false;
            }
        }
    }
    if (const Value* ov = v.Find("override")) {
        if (!ov->IsObject()) {
            error = "'override' must map shape ids to fields";
            return false;
        }
        for (const auto& [id, fields] : ov->members()) {
            ArtShape* s = d.FindShape(id);
            if (!s) {
                error = "'override' names unknown shape '" + id + "'";
                return false;
            }
            // Patches the shape in place. A failure halfway is harmless to the results, since `d`
            // is local and is discarded on return.
            if (!fields.IsObject() || !ApplyShapeImpl(fields, palette_, *s, error, 0)) {
                error =
                    "override '" + id + "': " + (error.empty() ? std::string("must be an object") : error);
                return false;
            }
        }
    }
    if (const Value* addTo = v.Find("addTo")) {
        if (!addTo->IsObject()) {
            error = "'addTo' must map group ids to lists of shapes";
            return false;
        }
        for (const auto& [id, list] : addTo->members()) {
            ArtShape* g = d.FindShape(id);
            if (!g || g->kind != ArtShapeKind::Group) {
                error = "'addTo' names unknown group '" + id + "'";
                return false;
            }
            // Parsed into a separate list because ParseShapeList clears its output, which would
            // drop the children the group already has.
            std::vector<ArtShape> extra;
            // Starts at depth 1 because these shapes become children of a group.
            if (!ParseShapeList(list, palette_, extra, error, 1)) return false;
            g->children.insert(g->children.end(), extra.begin(), extra.end());
        }
    }
    if (const Value* under = v.Find("under")) {
        std::vector<ArtShape> extra;
        if (!ParseShapeList(*under, palette_, extra, error, 0)) return false;
        // Goes in front in its given order: [A, B] before an existing [C] gives [A, B, C].
        d.shapes.insert(d.shapes.begin(), extra.begin(), extra.end());
    }
    if (const Value* add = v.Find("add")) {
        std::vector<ArtShape> extra;
        if (!ParseShapeList(*add, palette_, extra, error, 0)) return false;
        d.shapes.insert(d.shapes.end(), extra.begin(), extra.end());
    }
    done.emplace(name, std::move(d));
    return true;
}

// Builds the sprites in the order they were added, even where a base had to be built earlier than
// its turn. `out` is replaced, while `errors` is appended to and keeps what it held.
void ArtParser::Build(std::vector<ArtDesc>& out, std::vector<std::string>& errors) const {
    out.clear();
    std::map<std::string, ArtDesc, std::less<>> done;
    for (const Entry& e : entries_) {
        // Fresh for each sprite: an old message would mislead the checks that test whether `error`
        // is empty.
        std::vector<std::string> visiting;
        std::string error;
        if (!BuildOne(e.name, done, visiting, error)) {
            errors.push_back(e.source + ": sprite '" + e.name + "': " + error);
            // One bad sprite doesn't stop the rest. Sprites based on it fail as well, each with an
            // entry of its own.
            continue;
        }
        out.push_back(done.at(e.name));
    }
}

}  // namespace engine
