/*
 * Turns sprites and lines into backend draws. Submit first copies the lights and the view edges
 * into members, which DrawSprite, DrawLine and Brightness then read, so that step must come before
 * any drawing. Both draw paths cull against the view in world units, work out colour and light,
 * map to the canvas and submit with the renderer's sorting layer and order. Sprites become
 * textured quads, while lines become a triangle strip built in reused vectors.
 */
#include "engine/render/world_drawer.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/art/sprite.h"
#include "engine/render/art/sprite_library.h"
#include "engine/render/backend/render_backend.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {
// Lines carry their light in the vertex colours, where a sprite passes it in d.light. Alpha is
// left alone, so darkness does not make a line transparent.
Color Lit(Color c, float light, Color tint) {
    return {c.r * light * tint.r, c.g * light * tint.g, c.b * light * tint.b, c.a};
}
}  // namespace

// The sizes belong together: 64 points need 128 strip vertices and, at six indices per segment, up
// to 384 indices.
WorldDrawer::WorldDrawer() {
    scratch_.reserve(64);
    lengths_.reserve(64);
    strip_.reserve(128);
    indices_.reserve(384);
}

void WorldDrawer::GatherLights() {
    global_ = Light2D::GlobalIntensity();
    globalColor_ = Light2D::GlobalColor();
    pointCount_ = 0;
    auto& all = Light2D::All();
    // When there are more usable lights than slots, the first ones in list order win. Skipped
    // lights take no slot.
    for (size_t i = 0; i < all.size() && pointCount_ < kMaxPointLights; ++i) {
        Light2D* l = all.at(i);
        if (!l || l->lightType != Light2DType::Point || !l->isActiveAndEnabled()) continue;
        // A NaN or infinite intensity becomes 0 and the light is dropped, since it would otherwise
        // spoil the sum in Brightness.
        float intensity = std::isfinite(l->intensity) ? std::max(0.f, l->intensity) : 0.f;
        if (intensity <= 0) continue;
        Vec3 p = l->transform().position();
        // Keeps outer above zero and inner between 0 and outer, which the falloff division in
        // Brightness relies on.
        float outer = std::max(l->outerRadius, 1e-4f);
        points_[pointCount_++] = {{p.x, p.y}, Mathf::Clamp(l->innerRadius, 0.f, outer), outer, intensity};
    }
}

// Adds the falloff of each light to the global level. With inner 1, outer 5 and distance 3, k is
// 0.5, so intensity 0.8 adds 0.2. Stored intensities are positive, so the loop can stop once the
// sum reaches 1.
float WorldDrawer::Brightness(Vec2 p) const {
    float b = global_;
    for (int i = 0; i < pointCount_ && b < 1.f; ++i) {
        const PointLight& l = points_[i];
        float dx = p.x - l.p.x, dy = p.y - l.p.y;
        float d2 = dx * dx + dy * dy;
        if (d2 >= l.outer * l.outer) continue;
        float d = std::sqrt(d2);
        // If inner equals outer, a point that passed the distance test takes the first branch, so
        // the division never meets zero.
        float k = d <= l.inner ? 1.f : 1.f - (d - l.inner) / (l.outer - l.inner);
        b += l.intensity * k * k;
    }
    return Mathf::Clamp01(b);
}

const Texture* WorldDrawer::EnsureTexture(RenderBackend& backend, Sprite& sprite, SpriteLibrary* library) {
    // The library makes textures for its own backend, which the render system sets to ours.
    if (library && library->backend() == &backend) library->EnsureTexture(sprite);
    const Texture* t = sprite.texture();
    // A texture belongs to the renderer that made it, so one with another owner counts as missing.
    return t && t->owner() == backend.sdl() ? t : nullptr;
}

const Texture* WorldDrawer::EnsureSilhouette(RenderBackend& backend, Sprite& sprite, SpriteLibrary* library) {
    if (!library || library->backend() != &backend) return nullptr;
    return library->EnsureSilhouette(sprite);
}

void WorldDrawer::Submit(RenderBackend& backend, const Camera& camera, SpriteLibrary* library,
                         RenderStats& stats) {
    GatherLights();
    WorldRect view = camera.visibleRect();
    viewXMin_ = view.xMin;
    viewXMax_ = view.xMax;
    viewYMin_ = view.yMin;
    viewYMax_ = view.yMax;

    auto& sprites = SpriteRenderer::All();
    sprites.Compact();
    for (size_t i = 0; i < sprites.size(); ++i)
        if (SpriteRenderer* r = sprites.at(i)) DrawSprite(backend, camera, *r, library, stats);

    auto& lines = LineRenderer::All();
    lines.Compact();
    for (size_t i = 0; i < lines.size(); ++i)
        if (LineRenderer* l = lines.at(i)) DrawLine(backend, camera, *l, stats);
}

void WorldDrawer::DrawSprite(RenderBackend& backend, const Camera& camera, SpriteRenderer& r,
                             SpriteLibrary* library, RenderStats& stats) {
    Sprite* sprite = r.sprite();
    if (!sprite) return;
    const Transform& t = r.transform();
    const Vec3 p = t.position();
    const Vec3 s = t.lossyScale();
    // A flip is a sign change, so flipX on an object already mirrored by its scale turns it back.
    const Vec2 scale{s.x * (r.flipX ? -1.f : 1.f), s.y * (r.flipY ? -1.f : 1.f)};
    if (scale.x == 0 || scale.y == 0) return;
    const Vec2 size = sprite->worldSize();
    // The whole diagonal around the pivot covers the sprite at any pivot and rotation.
    const float reach = std::hypot(size.x * scale.x, size.y * scale.y);
    // A sprite of 3 by 4 at scale 1 has a reach of 5: its pivot may lie up to 5 units outside the
    // view before it is culled.
    if (p.x + reach < viewXMin_ || p.x - reach > viewXMax_ || p.y + reach < viewYMin_ ||
        p.y - reach > viewYMax_) {
        ++stats.culled;
        return;
    }
    // Asked for only after culling, so sprites outside the view do not cause textures to be made.
    const Texture* tex = EnsureTexture(backend, *sprite, library);
    if (!tex) return;

    SpriteDraw d =
        sprite->MakeDraw(camera.WorldToCanvasPoint({p.x, p.y}), camera.pixelsPerUnit(), scale, t.eulerZ());
    d.texture = tex;
    const float alpha = r.GetMaterialFloat(MaterialProperties::kAlpha);
    Color tint = r.color;
    tint.a *= Mathf::Clamp01(alpha);
    if (!r.unlit) {
        tint.r *= globalColor_.r;
        tint.g *= globalColor_.g;
        tint.b *= globalColor_.b;
        // Light is sampled once at the pivot, so the whole sprite gets one brightness.
        d.light = Brightness({p.x, p.y});
    }
    d.tint = tint;
    d.sort = {r.sortingLayer.value, r.sortingOrder};
    backend.SubmitSprite(d);
    ++stats.sprites;

    const float flash = r.GetMaterialFloat(MaterialProperties::kFlash);
    // The flash draws the silhouette over the sprite with the same placement and light. Its
    // opacity follows the sprite's: tint alpha 0.5 and flash 0.4 give 0.2.
    if (flash > 0 && std::isfinite(flash)) {
        if (const Texture* white = EnsureSilhouette(backend, *sprite, library)) {
            d.texture = white;
            d.tint = {r.unlit ? 1.f : globalColor_.r, r.unlit ? 1.f : globalColor_.g,
                      r.unlit ? 1.f : globalColor_.b, tint.a * Mathf::Clamp01(flash)};
            backend.SubmitSprite(d);  // right after the sprite: nothing can sort between them
            ++stats.sprites;
        }
    }
}

void WorldDrawer::DrawLine(RenderBackend& backend, const Camera& camera, LineRenderer& l,
                           RenderStats& stats) {
    const int count = l.positionCount();
    if (count < 2) return;
    scratch_.clear();
    lengths_.clear();
    float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    float total = 0;
    for (int i = 0; i < count; ++i) {
        Vec3 w = l.WorldPoint(i);
        Vec2 p{w.x, w.y};
        // One non-finite point drops the whole line, as it would spoil the bounds and the lengths.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        // Repeated points have no direction; they add nothing to the line.
        if (!scratch_.empty() && Vec2::Distance(scratch_.back(), p) <= 1e-5f) continue;
        if (!scratch_.empty()) total += Vec2::Distance(scratch_.back(), p);
        scratch_.push_back(p);
        // Pushed together with the point, so both vectors share one index.
        lengths_.push_back(total);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int n = static_cast<int>(scratch_.size());
    if (n < 2 || total <= 0) return;
    // The bounds cover only the centre line, so half of the wider end is added around them. Widths
    // may be negative, hence fabs.
    const float halfMax = std::max(std::fabs(l.startWidth), std::fabs(l.endWidth)) * 0.5f;
    if (maxX + halfMax < viewXMin_ || minX - halfMax > viewXMax_ || maxY + halfMax < viewYMin_ ||
        minY - halfMax > viewYMax_) {
        ++stats.culled;
        return;
    }
    // Two points cannot form a loop, because the closing segment would retrace the first.
    const bool closed = l.loop && n > 2;
    // The closing segment counts towards the length. On a unit square total is 3 and loopLength 4,
    // so the last corner has t = 0.75 and the closing side blends back to the start values.
    const float loopLength = closed ? total + Vec2::Distance(scratch_.back(), scratch_.front()) : total;
    strip_.clear();
    indices_.clear();
    auto dirTo = [](Vec2 a, Vec2 b) { return (b - a).Normalized(); };
    for (int i = 0; i < n; ++i) {
        const Vec2 p = scratch_[static_cast<size_t>(i)];
        const bool hasPrev = i > 0 || closed, hasNext = i + 1 < n || closed;
        // Adding n keeps the index from going negative at i = 0. At the ends of an open line the
        // wrapped neighbour is not used; the single real direction serves as both, which gives a
        // square end.
        const Vec2 prev = scratch_[static_cast<size_t>((i + n - 1) % n)];
        const Vec2 next = scratch_[static_cast<size_t>((i + 1) % n)];
        Vec2 dIn = hasPrev ? dirTo(prev, p) : dirTo(p, next);
        Vec2 dOut = hasNext ? dirTo(p, next) : dIn;
        Vec2 nIn{-dIn.y, dIn.x}, nOut{-dOut.y, dOut.x};
        // The mitre: along the mean normal, long enough to keep the width across the bend,
        // capped so that a hairpin does not throw a spike.
        Vec2 m = (nIn + nOut).Normalized();
        // When the line turns straight back the two normals cancel, so the outgoing one is used.
        if (m.SqrLength() == 0) m = nOut;
        // Dividing by k widens the joint: a right angle has k of about 0.71 and a factor of 1.41.
        // The floor of 0.25 limits the factor to 4.
        const float k = std::max(Vec2::Dot(m, nOut), 0.25f);
        const float t = loopLength > 0 ? lengths_[static_cast<size_t>(i)] / loopLength : 0.f;
        const float half = (l.startWidth + (l.endWidth - l.startWidth) * t) * 0.5f / k;
        Color c = Color::Lerp(l.startColor, l.endColor, t);
        if (!l.unlit) c = Lit(c, Brightness(p), globalColor_);
        // World y is up, canvas y is down: offset in the world, then map both sides.
        const Vec2 a = camera.WorldToCanvasPoint(p + m * half), b = camera.WorldToCanvasPoint(p - m * half);
        strip_.push_back({a, c, {}});
        strip_.push_back({b, c, {}});
    }
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % n;
        const int a0 = 2 * i, b0 = 2 * i + 1, a1 = 2 * j, b1 = 2 * j + 1;
        // Two triangles per segment share the edge from b0 to a1: the first segment gives 0, 1, 2
        // and 1, 3, 2. In a loop the last segment wraps to the first vertex pair.
        indices_.insert(indices_.end(), {a0, b0, a1, b0, b1, a1});
    }
    backend.SubmitGeometry(nullptr, strip_.data(), static_cast<int>(strip_.size()), indices_.data(),
                           static_cast<int>(indices_.size()), DrawSort{l.sortingLayer.value, l.sortingOrder});
    // Counts segments, not line renderers.
    stats.lines += static_cast<size_t>(segments);
}

}  // namespace engine
