/*
 * Turns JSON art descriptions into sprites that are painted on first request and then cached by
 * name. Text passes through AddText into the parser, and Rebuild resolves everything parsed so far
 * into descs_, with the descriptions made in code laid on top. Get answers from the cache or runs
 * Paint, then asks EnsureTexture for an upload if a backend is set. A name that cannot be painted
 * goes into failed_ and is not tried or logged again until Register or Clear lifts it.
 */
#include "engine/render/art/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/art/art_rasterizer.h"
#include "engine/render/backend/render_backend.h"
#include "engine/resources/json.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {
SpriteLibrary* g_current = nullptr;
// 4 MiB, applied both to reading a file and to parsing, so text handed to LoadText meets the same
// limit.
constexpr size_t kMaxArtFile = 4u << 20;
}  // namespace

SpriteLibrary::SpriteLibrary(RenderBackend* backend) : backend_(backend) {}

SpriteLibrary::~SpriteLibrary() {
    // Another library may have become current since, and its registration must survive this one's
    // end.
    if (g_current == this) g_current = nullptr;
}

SpriteLibrary* SpriteLibrary::Current() {
    return g_current;
}
void SpriteLibrary::SetCurrent(SpriteLibrary* lib) {
    g_current = lib;
}

void SpriteLibrary::SetBackend(RenderBackend* backend) {
    // Existing textures are left alone here; the owner checks in EnsureTexture and
    // EnsureSilhouette replace them when next asked.
    backend_ = backend;
}

int SpriteLibrary::LoadDirectory(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    // The error_code forms end the loop on a failure instead of throwing, and the files found up
    // to then are still loaded.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    }
    if (ec) {
        std::string msg = "art: cannot read folder " + dir + ": " + ec.message();
        Log::Error("%s", msg.c_str());
        errors_.push_back(msg);
    }
    // Directory iteration has no specified order, so sorting makes the parser see the files in a
    // repeatable one.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        std::string text;
        if (!ReadTextFile(f.string(), text, kMaxArtFile)) {
            std::string msg = "art: cannot read " + f.string();
            Log::Error("%s", msg.c_str());
            errors_.push_back(msg);
            continue;
        }
        AddText(text, f.filename().string());
    }
    // Bases may live in other files, so sprites are built once every file is in.
    Rebuild();
    return static_cast<int>(descs_.size());
}

int SpriteLibrary::LoadDefault() {
    return LoadDirectory(Resources::AssetsDir() + "/art");
}

bool SpriteLibrary::LoadText(std::string_view json, std::string_view source) {
    if (!AddText(json, source)) return false;
    Rebuild();
    return true;
}

bool SpriteLibrary::AddText(std::string_view json, std::string_view source) {
    Value root;
    std::string error;
    JsonLimits limits;
    limits.maxBytes = kMaxArtFile;
    limits.maxDepth = 64;
    // The parser is only given a document that parsed, and error holds the message of whichever
    // step failed.
    if (!ParseJson(json, root, error, limits) || !parser_.AddDocument(root, source, error)) {
        std::string msg = "art: " + std::string(source) + ": " + error;
        Log::Error("%s", msg.c_str());
        errors_.push_back(msg);
        return false;
    }
    return true;
}

void SpriteLibrary::Rebuild() {
    std::vector<ArtDesc> built;
    std::vector<std::string> problems;
    parser_.Build(built, problems);
    for (const std::string& p : problems) {
        // Documents added earlier are built again on each call, so their problems can come back;
        // those already recorded are skipped.
        if (std::find(errors_.begin(), errors_.end(), "art: " + p) != errors_.end()) continue;
        Log::Error("art: %s", p.c_str());
        errors_.push_back("art: " + p);
    }
    // Pointers from FindDesc do not survive this. Sprites already in sprites_ keep the picture
    // they were painted with.
    descs_.clear();
    for (ArtDesc& d : built)
        descs_[d.name] = std::move(d);
    // Coming last, code descriptions win over file ones of the same name. They are copied, not
    // moved, so that the next rebuild still has them.
    for (auto& [name, d] : codeDescs_)
        descs_[name] = d;
}

void SpriteLibrary::Register(ArtDesc desc) {
    std::string name = desc.name;
    codeDescs_[name] = desc;
    descs_[name] = std::move(desc);
    // This destroys the old sprite, so raw pointers to it die here, and the next Get paints the
    // new description. Lifting the failed mark gives a name that was missing earlier another try.
    sprites_.erase(name);
    failed_.erase(name);
}

const ArtDesc* SpriteLibrary::FindDesc(std::string_view name) const {
    auto it = descs_.find(name);
    return it == descs_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> out;
    out.reserve(descs_.size());
    for (const auto& [name, d] : descs_)
        out.push_back(name);
    return out;
}

// On success desc points into descs_, so use it before a load or Clear empties that map. An
// unknown name is logged but not added to errors_, unlike a failed painting.
bool SpriteLibrary::Paint(std::string_view name, const ArtDesc*& desc, PixelBuffer& out) {
    desc = nullptr;
    if (failed_.count(name)) return false;
    desc = FindDesc(name);
    if (!desc) {
        Log::Error("art: no sprite named '%.*s'", static_cast<int>(name.size()), name.data());
        failed_.emplace(name);
        return false;
    }
    std::string error;
    if (!ArtRasterizer::Rasterize(*desc, out, error)) {
        std::string msg = "art: sprite '" + desc->name + "': " + error;
        Log::Error("%s", msg.c_str());
        errors_.push_back(msg);
        failed_.emplace(name);
        return false;
    }
    return true;
}

// Paints from the current description, so if that now yields another size, RestorePixels refuses
// it and the result is false.
bool SpriteLibrary::Repaint(Sprite& s) {
    const ArtDesc* desc = nullptr;
    PixelBuffer px;
    return Paint(s.name(), desc, px) && s.RestorePixels(std::move(px));
}

bool SpriteLibrary::EnsureTexture(Sprite& s) {
    if (!backend_) return false;
    const Texture* t = s.texture();
    // A texture made for another backend fails this test and is made again below.
    if (t && t->owner() == backend_->sdl()) return true;
    if (s.pixels().empty() && !Repaint(s)) return false;
    s.SetTexture(backend_->CreateTexture(s.pixels()));
    t = s.texture();
    // Leaving before the drop keeps the pixels after a failed upload, so a retry needs no
    // repainting.
    if (!t) return false;
    if (!keepPixels_) s.DropPixels();
    return true;
}

const Texture* SpriteLibrary::EnsureSilhouette(Sprite& s) {
    if (!backend_) return nullptr;
    const Texture* t = s.silhouette();
    if (t && t->owner() == backend_->sdl()) return t;
    if (s.pixels().empty() && !Repaint(s)) return nullptr;
    s.SetSilhouette(backend_->CreateTexture(s.pixels().Silhouette()));
    // The pixels go only once the main texture is on this backend too; otherwise EnsureTexture
    // would have to paint them again.
    if (!keepPixels_ && s.texture() && s.texture()->owner() == backend_->sdl()) s.DropPixels();
    t = s.silhouette();
    return t && t->owner() == backend_->sdl() ? t : nullptr;
}

Sprite* SpriteLibrary::Get(std::string_view name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) {
        Sprite& s = *it->second;
        // The result is ignored on purpose of the return value: a failed upload still yields the
        // sprite, with a null texture().
        if (backend_) EnsureTexture(s);
        return &s;
    }
    const ArtDesc* desc = nullptr;
    PixelBuffer px;
    if (!Paint(name, desc, px)) return nullptr;
    // Borders are scaled to raster pixels and rounded to the nearest: 7 at scale 1.5 is 10.5,
    // which becomes 11.
    SliceBorder slice{static_cast<int>(std::lround(desc->slice.left * desc->scale)),
                      static_cast<int>(std::lround(desc->slice.top * desc->scale)),
                      static_cast<int>(std::lround(desc->slice.right * desc->scale)),
                      static_cast<int>(std::lround(desc->slice.bottom * desc->scale))};
    auto sprite =
        std::make_unique<Sprite>(desc->name, std::move(px), desc->pivot, desc->rasterPixelsPerUnit(), slice);
    if (backend_) EnsureTexture(*sprite);
    // Moving the unique_ptr into the map does not move the sprite, so this pointer holds until
    // Register or Clear removes the entry.
    Sprite* raw = sprite.get();
    sprites_[desc->name] = std::move(sprite);
    return raw;
}

int SpriteLibrary::PrewarmAll() {
    int ready = 0;
    // Get changes sprites_ and failed_ but not descs_, so the loop's iterators stay valid. Without
    // a backend, a painted sprite still counts as ready.
    for (const auto& [name, d] : descs_)
        if (Get(name)) ++ready;
    return ready;
}

void SpriteLibrary::Clear() {
    sprites_.clear();
    descs_.clear();
    codeDescs_.clear();
    failed_.clear();
    errors_.clear();
    // A fresh parser is needed, or the next Rebuild would bring the forgotten documents back. The
    // backend and the keep-pixels setting stay as they were.
    parser_ = ArtParser();
}

}  // namespace engine
