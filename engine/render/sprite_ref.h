#pragma once
#include <string>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "engine/render/art/sprite.h"

namespace engine {

// A sprite named in data. The name is looked up in the art library once, when it is set (or,
// when no library exists yet, at the first use afterwards); drawing only follows the handle.
class SpriteRef {
public:
    SpriteRef() = default;
    explicit SpriteRef(std::string_view name) { Set(name); }

    void Set(std::string_view name);
    void Set(Sprite* sprite);
    void Clear();
    // The sprite, or null (no name, unknown name, or the library was cleared).
    Sprite* Get() const;
    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty() && !sprite_; }

private:
    void Resolve() const;
    std::string name_;
    mutable Handle<Sprite> sprite_;
    mutable bool pending_ = false;
    mutable bool hadSprite_ = false;  // found once: look again (once) if the library remade it
};

template <>
struct FieldTraits<SpriteRef> {
    static constexpr bool kHoldsReferences = false;
    static bool Read(const Value& v, SpriteRef& out, ReadContext& ctx);
};

}  // namespace engine
