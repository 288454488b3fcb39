#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"  // Handle<T>::Get needs LifeSerialOf's inline body
#include "engine/render/art/art_desc.h"
#include "engine/render/art/art_parser.h"
#include "engine/render/art/sprite.h"

namespace engine {

class RenderBackend;

// Every sprite of the game by name: descriptions read from assets/art (or registered from
// code), each rasterised the first time it is asked for and kept for the run. Look sprites
// up when loading and keep the handle; never look up by name per frame.
class SpriteLibrary {
public:
    explicit SpriteLibrary(RenderBackend* backend = nullptr);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // The library the running game draws from (set by whoever owns it; may be null).
    static SpriteLibrary* Current();
    static void SetCurrent(SpriteLibrary* lib);

    // Textures are made for this backend; a new backend gets new textures on the next Get.
    void SetBackend(RenderBackend* backend);
    RenderBackend* backend() const { return backend_; }
    // Whether sprites keep their pixels after upload (default true: tests and hit tests).
    void SetKeepPixels(bool keep) { keepPixels_ = keep; }

    // Reads every .json under `dir` (sub-folders too, in name order). Returns the number of
    // descriptions known afterwards; problems are logged and kept in errors().
    int LoadDirectory(const std::string& dir);
    // The art folder of the assets: <assets>/art.
    int LoadDefault();
    bool LoadText(std::string_view json, std::string_view source);
    // Adds (or replaces) a description made in code. A replaced sprite is rasterised anew.
    void Register(ArtDesc desc);

    // Rasterises on first use; null (logged once) when unknown or broken.
    Sprite* Get(std::string_view name);
    Handle<Sprite> GetHandle(std::string_view name) { return Handle<Sprite>(Get(name)); }
    const ArtDesc* FindDesc(std::string_view name) const;
    bool Has(std::string_view name) const { return FindDesc(name) != nullptr; }
    std::vector<std::string> Names() const;
    // Makes sure `sprite` has a texture of this library's backend: uploads the kept pixels, or
    // paints the sprite again when they were dropped. The sprite object stays the same, so
    // handles to it stay good. Cheap when the texture is already there (call it per draw).
    // False without a backend or when the texture cannot be made.
    bool EnsureTexture(Sprite& sprite);
    // The white silhouette of `sprite` for this library's backend, made on first request
    // (repainting dropped pixels if need be); null without a backend or on failure.
    const Texture* EnsureSilhouette(Sprite& sprite);

    // Rasterises everything now (a loading screen); returns how many sprites are ready.
    int PrewarmAll();
    // Forgets every sprite and description; handles to sprites read empty afterwards.
    void Clear();

    const std::vector<std::string>& errors() const { return errors_; }

private:
    bool AddText(std::string_view json, std::string_view source);
    void Rebuild();
    // Paints the description of `name`; false (logged, remembered as failed) when it cannot.
    bool Paint(std::string_view name, const ArtDesc*& desc, PixelBuffer& out);
    bool Repaint(Sprite& s);

    RenderBackend* backend_ = nullptr;
    bool keepPixels_ = true;
    ArtParser parser_;
    std::map<std::string, ArtDesc, std::less<>> descs_;
    std::map<std::string, ArtDesc, std::less<>> codeDescs_;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
    std::set<std::string, std::less<>> failed_;
    std::vector<std::string> errors_;
};

}  // namespace engine
