/*
 * Passes ownership of one SDL texture between Texture objects and, when an owner lets go, queues
 * it in the backend's graveyard rather than destroying it on the spot.
 */
#include "engine/render/backend/texture.h"

#include <SDL.h>

#include <utility>

namespace engine {

Texture::Texture(SDL_Texture* tex, SDL_Renderer* owner, int width, int height,
                 std::weak_ptr<TextureGraveyard> ownerAlive)
    : tex_(tex), owner_(owner), width_(width), height_(height), ownerAlive_(std::move(ownerAlive)) {}

Texture::~Texture() {
    Release();
}

Texture::Texture(Texture&& o) noexcept
    : tex_(std::exchange(o.tex_, nullptr)),
      owner_(std::exchange(o.owner_, nullptr)),
      width_(std::exchange(o.width_, 0)),
      height_(std::exchange(o.height_, 0)),
      ownerAlive_(std::move(o.ownerAlive_)) {}

Texture& Texture::operator=(Texture&& o) noexcept {
    if (this != &o) {
        // Must come before the fields are overwritten, or the old image would never reach the
        // graveyard. The self-assignment test matters for the same reason: without it, an object
        // would queue the very image it is meant to keep.
        Release();
        tex_ = std::exchange(o.tex_, nullptr);
        owner_ = std::exchange(o.owner_, nullptr);
        width_ = std::exchange(o.width_, 0);
        height_ = std::exchange(o.height_, 0);
        ownerAlive_ = std::move(o.ownerAlive_);
    }
    return *this;
}

void Texture::Release() {
    if (tex_) {
        if (auto g = ownerAlive_.lock()) g->pending.push_back(tex_);
    }
    tex_ = nullptr;
    owner_ = nullptr;
    ownerAlive_.reset();
}

}  // namespace engine
