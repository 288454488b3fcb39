#pragma once
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/backend/draw_types.h"
#include "engine/render/render_stats.h"

namespace engine {

class Camera;
class RenderBackend;
class Sprite;
class SpriteLibrary;
class SpriteRenderer;
class LineRenderer;
class Texture;

// Submits every live sprite and line renderer, as the camera sees them and as the light
// leaves them, to the backend. Scratch storage is kept between frames.
class WorldDrawer {
public:
    WorldDrawer();
    void Submit(RenderBackend& backend, const Camera& camera, SpriteLibrary* library, RenderStats& stats);

private:
    struct PointLight {
        Vec2 p;
        float inner, outer, intensity;
    };
    void GatherLights();
    float Brightness(Vec2 p) const;
    static const Texture* EnsureTexture(RenderBackend& backend, Sprite& sprite, SpriteLibrary* library);
    static const Texture* EnsureSilhouette(RenderBackend& backend, Sprite& sprite, SpriteLibrary* library);
    void DrawSprite(RenderBackend& backend, const Camera& camera, SpriteRenderer& r, SpriteLibrary* library,
                    RenderStats& stats);
    void DrawLine(RenderBackend& backend, const Camera& camera, LineRenderer& l, RenderStats& stats);

    static constexpr int kMaxPointLights = 64;
    float global_ = 1;
    Color globalColor_;
    std::array<PointLight, kMaxPointLights> points_{};
    int pointCount_ = 0;
    float viewXMin_ = 0, viewXMax_ = 0, viewYMin_ = 0, viewYMax_ = 0;
    std::vector<Vec2> scratch_;      // a line's points in the world
    std::vector<float> lengths_;     // distance along the line to each point
    std::vector<DrawVertex> strip_;  // two per point
    std::vector<int> indices_;
};

}  // namespace engine
