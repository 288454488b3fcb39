/*
 * Registers the template fields, keeps the list of enabled sprite renderers and computes a
 * sprite's box in the world. OnEnable adds the renderer to the list; OnDisable and the destructor
 * both remove it, so the list keeps no pointer to a destroyed one.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/scene_object.h"

namespace engine {

LW_REGISTER(SpriteRenderer) {
    t.Field("sprite", SpriteRenderer::SpriteField());
    t.Field("color", &SpriteRenderer::color);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
    t.Field("sortingLayer", &SpriteRenderer::sortingLayer);
    t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.Field("unlit", &SpriteRenderer::unlit);
    t.Field("material", SpriteRenderer::MaterialField());
}

ComponentList<SpriteRenderer>& SpriteRenderer::All() {
    static ComponentList<SpriteRenderer> list(&SpriteRenderer::slot_, 4096);
    return list;
}

SpriteRenderer::~SpriteRenderer() {
    All().Remove(this);
}
void SpriteRenderer::OnEnable() {
    All().Add(this);
}
void SpriteRenderer::OnDisable() {
    All().Remove(this);
}

WorldRect SpriteRenderer::bounds() const {
    const Transform& t = transform();
    Vec3 p = t.position();
    WorldRect r{p.x, p.y, p.x, p.y};
    const Sprite* s = sprite();
    if (!s) return r;
    Vec3 scale = t.lossyScale();
    Vec2 size = s->worldSize();
    float sx = scale.x * (flipX ? -1.f : 1.f), sy = scale.y * (flipY ? -1.f : 1.f);
    // Corners relative to the pivot, in local units before rotation.
    float x0 = -s->pivot().x * size.x * sx, x1 = (1 - s->pivot().x) * size.x * sx;
    // With pivot.y 0.25, size.y 2 and sy 1 the edges are -0.5 and 1.5. Flipped, they are 0.5 and
    // -1.5, so y0 can exceed y1.
    float y0 = -s->pivot().y * size.y * sy, y1 = (1 - s->pivot().y) * size.y * sy;
    float a = t.eulerZ() * Mathf::Deg2Rad, c = std::cos(a), sn = std::sin(a);
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // Starts inside out so that the first corner sets every side. Starting from the pivot would
    // stretch the box whenever the pivot lies outside the sprite.
    r = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (Vec2 k : corners)
        r.Encapsulate({p.x + k.x * c - k.y * sn, p.y + k.x * sn + k.y * c});
    return r;
}

}  // namespace engine
