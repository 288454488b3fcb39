/*
 * Turns a named sprite, a type and a fill setting into at most one painter call per Draw. The
 * colour comes from Graphic and the picture from activeSprite, which prefers the override and
 * otherwise looks the name up in the current library, caching the result in sprite_. The rectangle
 * may be shrunk to the sprite's proportions, then ends as a plain or sliced quad, a radial sweep,
 * or a matching cut of rectangle and texture.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/art/sprite.h"
#include "engine/render/art/sprite_library.h"

namespace engine {

LW_REGISTER(Image) {
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite);
    t.Field("imageType", &Image::imageType);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("preserveAspect", &Image::preserveAspect);
}

Sprite* FindUiSprite(std::string_view name) {
    SpriteLibrary* lib = SpriteLibrary::Current();
    return lib && !name.empty() ? lib->Get(name) : nullptr;
}

void Image::SetSprite(std::string_view name) {
    sprite.assign(name.data(), name.size());
    Resolve();
}

// Marks the name as already resolved, so activeSprite uses this very sprite without a search while
// it has a texture.
void Image::SetSprite(Sprite* s) {
    sprite = s ? s->name() : std::string();
    resolvedName_ = sprite;
    resolvedOnce_ = true;
    sprite_.Reset(s);
}

// The name is remembered even when nothing is found, so an unknown one costs a single lookup, not
// one per frame.
void Image::Resolve() {
    resolvedName_ = sprite;
    resolvedOnce_ = true;
    sprite_.Reset(FindUiSprite(sprite));
}

void Image::SetOverrideSprite(Sprite* s) {
    override_.Reset(s);
}

Sprite* Image::activeSprite() {
    if (Sprite* o = override_.Get()) return o;
    // Notices a name written straight into the field; a comparison, no search, per frame.
    if (!resolvedOnce_ || sprite != resolvedName_) Resolve();
    Sprite* s = sprite_.Get();
    // Looked up before the library had a backend: ask again until the texture exists.
    if (s && !s->texture() && SpriteLibrary::Current() && SpriteLibrary::Current()->backend()) Resolve();
    return sprite_.Get();
}

void Image::Draw(UiPainter& p, const UiDrawArgs& a) {
    Color c = DrawColor(a.alpha);
    if (c.a <= 0.f) return;
    Sprite* s = activeSprite();
    const Texture* tex = s ? s->texture() : nullptr;
    // Named but unknown or not drawable (yet): nothing, rather than a plain box in its place.
    if ((s && !tex) || (!s && !sprite.empty())) return;
    const int tw = tex ? tex->width() : 0, th = tex ? tex->height() : 0;

    UiRect r = a.rect;
    if (preserveAspect && tex && imageType != Type::Sliced && th > 0 && r.height > 0) {
        // A 64x64 sprite in a 200x100 rectangle has want 1 and have 2, so the width becomes 100
        // and x moves right by 50.
        float want = static_cast<float>(tw) / th, have = r.width / r.height;
        if (have > want) {
            float w = r.height * want;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / want;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }

    UiQuad q;
    q.texture = tex;
    q.color = c;
    if (imageType != Type::Filled) {
        if (a.space.rotation != 0) {
            q.dst = a.ToBackendUnrotated(r, q.center);
            q.angle = -a.space.rotation;
        } else {
            q.dst = a.ToBackend(r);
        }
        if (imageType == Type::Sliced && tex)
            p.Sliced(q, s->slice(), std::fabs(a.space.scale.x) * a.k);
        else
            p.Quad(q);
        return;
    }

    float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        // Where the sweep starts for origins bottom, right, top, left.
        static constexpr float kStart[4] = {180, 90, 0, 270};
        if (a.space.rotation != 0) {
            q.dst = a.ToBackendUnrotated(r, q.center);
            q.angle = -a.space.rotation;
        } else {
            q.dst = a.ToBackend(r);
        }
        // The mask keeps the index within the table: an origin of 5 starts like 1.
        p.Radial(q, amount, kStart[fillOrigin & 3], fillClockwise);
        return;
    }
    // A straight fill is a part of the rectangle and the same part of the texture.
    FillSpan f;
    if (ComputeFill(fillMethod, amount, fillOrigin, fillClockwise, &f) == 0) return;
    // Filling 0.25 from the right gives u0 0.75: with x -100 and width 200 the part starts at 50
    // and is 50 wide.
    UiRect part{r.x + f.u0 * r.width, r.y + f.v0 * r.height, (f.u1 - f.u0) * r.width,
                (f.v1 - f.v0) * r.height};
    q.dst = a.ToBackend(part);
    if (tex) {
        // Texture rows run downwards.
        int x0 = static_cast<int>(std::lround(f.u0 * tw)), x1 = static_cast<int>(std::lround(f.u1 * tw));
        // v counts upwards, so the ends swap: the bottom quarter of a 64-row texture, v 0 to 0.25,
        // is rows 48 to 64.
        int y0 = static_cast<int>(std::lround((1.f - f.v1) * th)),
            y1 = static_cast<int>(std::lround((1.f - f.v0) * th));
        // A span under half a texel can round to nothing; drawing stops before an empty source is
        // set.
        if (x1 <= x0 || y1 <= y0) return;
        q.srcX = x0;
        q.srcY = y0;
        q.srcW = x1 - x0;
        q.srcH = y1 - y0;
    }
    p.Quad(q);
}

}  // namespace engine
