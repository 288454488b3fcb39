#include "engine/render/sprite_ref.h"

#include "engine/render/art/sprite_library.h"

namespace engine {

void SpriteRef::Set(std::string_view name) {
    name_.assign(name.data(), name.size());
    sprite_.Reset();
    pending_ = !name_.empty();
    Resolve();
}

void SpriteRef::Set(Sprite* sprite) {
    if (sprite)
        name_ = sprite->name();
    else
        name_.clear();
    sprite_.Reset(sprite);
    pending_ = false;
    hadSprite_ = sprite != nullptr;
}

void SpriteRef::Clear() {
    Set(static_cast<Sprite*>(nullptr));
}

void SpriteRef::Resolve() const {
    if (!pending_) return;
    SpriteLibrary* lib = SpriteLibrary::Current();
    if (!lib) return;
    pending_ = false;  // one look-up, found or not: the library logs unknown names itself
    sprite_.Reset(lib->Get(name_));
    hadSprite_ = sprite_.Get() != nullptr;
}

Sprite* SpriteRef::Get() const {
    if (pending_) Resolve();
    Sprite* s = sprite_.Get();
    if (!s && hadSprite_) {
        // The library was cleared or painted the sprite anew: one more look-up by name.
        hadSprite_ = false;
        pending_ = true;
        Resolve();
        s = sprite_.Get();
    }
    return s;
}

bool FieldTraits<SpriteRef>::Read(const Value& v, SpriteRef& out, ReadContext&) {
    if (v.IsNull()) {
        out.Clear();
        return true;
    }
    if (!v.IsString()) return false;
    out.Set(v.AsString());
    return true;
}

}  // namespace engine
