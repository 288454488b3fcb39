/*
 * Picks the first font file that SDL_ttf can open and caches one open font per size, outline and
 * boldness. Get relies on Resolve, which probes the candidates once and remembers the outcome
 * until CloseAll or a changed candidate list resets it. The library owns the fonts it hands out,
 * so pointers from Get are invalid after CloseAll.
 */
#include "engine/render/text/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {
constexpr int kMinSize = 4;
constexpr int kMaxSize = 512;
constexpr int kMaxOutline = 32;
}  // namespace

FontLibrary& FontLibrary::Shared() {
    static FontLibrary lib;
    return lib;
}

FontLibrary::FontLibrary() : candidates_(DefaultCandidates()) {}

FontLibrary::~FontLibrary() {
    CloseAll();
}

std::vector<std::string> FontLibrary::DefaultCandidates() {
    return {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJKsc-Regular.otf",
        "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
}

void FontLibrary::SetCandidates(std::vector<std::string> paths) {
    if (paths == candidates_) return;
    CloseAll();
    candidates_ = std::move(paths);
    resolved_ = false;
    path_.clear();
    ++generation_;
}

void FontLibrary::CloseAll() {
    // Fonts are closed first, while SDL_ttf is still running.
    for (Open& o : open_)
        TTF_CloseFont(o.font);
    open_.clear();
    if (ttfStarted_) {
        TTF_Quit();
        ttfStarted_ = false;
    }
    resolved_ = false;
}

bool FontLibrary::Resolve() {
    if (resolved_) return !path_.empty();
    // Set before the work so that failure is remembered too: later calls return false without
    // probing or logging again.
    resolved_ = true;
    path_.clear();
    // If SDL_ttf is already running, ttfStarted_ stays false and CloseAll leaves it running.
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            Log::Error("text: SDL_ttf failed to start: %s", TTF_GetError());
            return false;
        }
        ttfStarted_ = true;
    }
    for (const std::string& p : candidates_) {
        if (TTF_Font* f = TTF_OpenFont(p.c_str(), 16)) {
            // This font only proves that the file opens; Get opens it anew at the size asked for.
            TTF_CloseFont(f);
            path_ = p;
            Log::Info("text: using font %s", p.c_str());
            return true;
        }
    }
    Log::Error("text: no usable font found (%zu candidates); text will not be drawn", candidates_.size());
    return false;
}

bool FontLibrary::available() {
    return Resolve();
}

const std::string& FontLibrary::path() {
    Resolve();
    return path_;
}

TTF_Font* FontLibrary::Get(int pixelSize, int outline, bool bold) {
    if (!Resolve()) return nullptr;
    // Clamping before the search lets out-of-range requests share an entry: sizes 600 and 900 both
    // become 512.
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    outline = std::clamp(outline, 0, kMaxOutline);
    for (const Open& o : open_)
        if (o.size == pixelSize && o.outline == outline && o.bold == bold) return o.font;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!f) {
        Log::Error("text: cannot open %s at %d: %s", path_.c_str(), pixelSize, TTF_GetError());
        return nullptr;
    }
    // Outline and style belong to the TTF_Font itself, so each combination has its own; changing a
    // shared one would alter text for its other users.
    if (outline > 0) TTF_SetFontOutline(f, outline);
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    open_.push_back({pixelSize, outline, bold, f});
    return f;
}

}  // namespace engine
