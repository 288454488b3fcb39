#pragma once
#include <memory>
#include <vector>

struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

// Shared by a backend and its textures. A texture let go during a frame may still be named
// by a queued command, so it waits here until the backend has replayed the frame.
struct TextureGraveyard {
    std::vector<SDL_Texture*> pending;
};

// A GPU (or software) image owned by the backend that made it. It may outlive that backend
// safely: the renderer frees its textures itself, so a late destructor just lets go.
class Texture {
public:
    Texture() = default;
    Texture(SDL_Texture* tex, SDL_Renderer* owner, int width, int height,
            std::weak_ptr<TextureGraveyard> graveyard);
    ~Texture();
    Texture(Texture&& o) noexcept;
    Texture& operator=(Texture&& o) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Null once the owning backend is gone.
    SDL_Texture* sdl() const { return ownerAlive_.expired() ? nullptr : tex_; }
    SDL_Renderer* owner() const { return owner_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool valid() const { return sdl() != nullptr; }

private:
    void Release();
    SDL_Texture* tex_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::weak_ptr<TextureGraveyard> ownerAlive_;
};

}  // namespace engine
