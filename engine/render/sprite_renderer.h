#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/render/component_list.h"
#include "engine/render/material_properties.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_ref.h"
#include "engine/render/world_rect.h"

namespace engine {

// Draws one sprite at its object's pivot: turned with the object's rotation, sized by its
// world scale, tinted by `color` (alpha included), mirrored by flipX/flipY about the pivot,
// darkened by the world's light unless `unlit`. Sorting: sortingLayer, then sortingOrder,
// then the order renderers were switched on. Template fields: "sprite", "color",
// "sortingLayer", "sortingOrder", "flipX", "flipY", "unlit", "material" ({"_FadeAmount": 1}).
class SpriteRenderer : public Component {
    LW_COMPONENT(SpriteRenderer)
public:
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SortingLayerId sortingLayer;
    int sortingOrder = 0;
    bool unlit = false;

    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& o) = default;
    ~SpriteRenderer() override;

    // By name: looked up now, never while drawing. Unknown names draw nothing (logged once).
    void SetSprite(std::string_view name) { sprite_.Set(name); }
    void SetSprite(Sprite* sprite) { sprite_.Set(sprite); }
    Sprite* sprite() const { return sprite_.Get(); }
    const std::string& spriteName() const { return sprite_.name(); }

    void SetSortingLayerName(std::string_view name) { sortingLayer = SortingLayerId::Named(name); }
    const char* sortingLayerName() const { return SortingLayers::IDToName(sortingLayer.value); }

    // "_Flash" 0..1 blends the sprite towards white; "_Alpha" multiplies its alpha. Use the id
    // form (MaterialProperties::PropertyToID) for values written every frame.
    void SetMaterialFloat(std::string_view name, float value) {
        SetMaterialFloat(MaterialProperties::PropertyToID(name), value);
    }
    void SetMaterialFloat(int id, float value) { material_.SetFloat(id, value); }
    float GetMaterialFloat(std::string_view name) const {
        return GetMaterialFloat(MaterialProperties::PropertyToID(name));
    }
    float GetMaterialFloat(int id) const {
        return material_.GetFloat(id, id == MaterialProperties::kAlpha ? 1.f : 0.f);
    }
    const MaterialProperties& material() const { return material_; }

    // Where the sprite lies in the world (rotation included); empty at the pivot when there is
    // no sprite.
    WorldRect bounds() const;

    void OnEnable() override;
    void OnDisable() override;

    static ComponentList<SpriteRenderer>& All();
    static SpriteRef SpriteRenderer::*SpriteField() { return &SpriteRenderer::sprite_; }
    static MaterialProperties SpriteRenderer::*MaterialField() { return &SpriteRenderer::material_; }

private:
    SpriteRef sprite_;
    MaterialProperties material_;
    ListSlot slot_;
};

}  // namespace engine
