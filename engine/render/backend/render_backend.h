#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/backend/draw_list.h"
#include "engine/render/backend/draw_types.h"
#include "engine/render/backend/pixel_buffer.h"
#include "engine/render/backend/texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

struct BackendConfig {
    // Headless draws into an offscreen surface with the software renderer: no display needed.
    bool headless = true;
    // The 16:9 canvas the game draws on; a window letter-boxes it.
    int logicalWidth = 1280;
    int logicalHeight = 720;
    // Initial window size (0 = the logical size). Ignored when headless.
    int windowWidth = 0;
    int windowHeight = 0;
    std::string title = "Lanewarden";
    bool vsync = true;
    // Commands reserved up front so that steady frames never grow the list.
    size_t reserveCommands = 8192;
};

// The one drawing interface over SDL_Renderer, for a window or an offscreen target.
// A frame is: BeginFrame, any number of Submit calls in any order, EndFrame. Submissions are
// replayed sorted by (sorting layer, order, submission index).
class RenderBackend {
public:
    // Null (and a log line) when SDL cannot give a renderer.
    static std::unique_ptr<RenderBackend> Create(const BackendConfig& config);
    ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    bool headless() const { return headless_; }
    int logicalWidth() const { return logicalW_; }
    int logicalHeight() const { return logicalH_; }
    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Window* window() const { return window_; }

    // Textures made here may only be drawn here. Empty (invalid) on failure.
    Texture CreateTexture(const PixelBuffer& pixels);

    // ---- frame ----
    void BeginFrame(Color clear = Color::Black());
    void SubmitSprite(const SpriteDraw& draw);
    // Stretches `draw` to its dst while the borders keep `borderScale` screen pixels per
    // texture pixel (panels and buttons of any size from one small sprite).
    void SubmitSliced(const SpriteDraw& draw, SliceBorder border, float borderScale = 1.f);
    void SubmitFillRect(const ScreenRect& rect, Color color, DrawSort sort);
    void SubmitOutlineRect(const ScreenRect& rect, Color color, DrawSort sort);
    void SubmitLine(Vec2 a, Vec2 b, Color color, DrawSort sort, float width = 1.f);
    // Triangles with a colour per vertex, plain or textured (`texture` null for plain). Each
    // three `indices` make a triangle; without indices the vertices make a fan around the first
    // (any convex outline). Dropped whole when an index is out of range, a number is not finite,
    // or the texture belongs to another backend. Line strips with gradients and mitred joins,
    // radial wipes, deformed sprites.
    void SubmitGeometry(const Texture* texture, const DrawVertex* vertices, int vertexCount,
                        const int* indices, int indexCount, DrawSort sort);
    // One quad, corners in order around it (either winding), each with its own colour.
    void SubmitQuad(const Vec2 corners[4], const Color colors[4], DrawSort sort);
    void SubmitTexturedQuad(const Texture& texture, const Vec2 corners[4], const Vec2 uvs[4],
                            const Color colors[4], DrawSort sort);
    // The part of `draw` (all its fields apply) swept about the centre of its dst, starting
    // at `startDeg` (0 = straight up, clockwise on screen) and turning through `fraction` of
    // a full turn, clockwise or not: cooldown clocks, radial bars. 0 draws nothing, 1 all.
    void SubmitRadialFill(const SpriteDraw& draw, float fraction, float startDeg = 0, bool clockwise = true);
    // Clips later submissions to `rect` intersected with the current clip, until PopClip.
    void PushClip(const ScreenRect& rect);
    void PopClip();
    // Replays the sorted frame and shows it (window) or settles it on the surface (headless).
    // With `capture`, the finished frame is read into it before it is shown, as ReadPixels
    // gives it: the reliable way to take a window screenshot. False when the capture failed.
    bool EndFrame(PixelBuffer* capture = nullptr);

    // Commands submitted in the current frame; commands replayed by the last EndFrame.
    size_t submittedCount() const { return list_.size(); }
    size_t lastFrameDrawn() const { return lastDrawn_; }

    // ---- screenshots ----
    // The drawn canvas as RGBA (a window's whole output, bars included); false on failure.
    // Headless it can be read at any time; a window's frame is only certain before it is
    // shown, so take window screenshots with EndFrame(&capture).
    bool ReadPixels(PixelBuffer& out);
    bool SavePng(const std::string& path);

    // Window pixel to logical canvas point (identity when headless).
    Vec2 WindowToLogical(int x, int y) const;

private:
    void SubmitRect(DrawCommand::Kind kind, const ScreenRect& rect, Color color, DrawSort sort);
    RenderBackend() = default;
    void Replay();
    void ApplyClip(uint16_t clip);
    bool ReadBack(PixelBuffer& out);
    uint16_t CurrentClip() const { return clipStack_.empty() ? 0 : clipStack_.back(); }
    void DestroyPending();

    bool headless_ = true;
    bool ownsVideo_ = false;
    int logicalW_ = 0;
    int logicalH_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<TextureGraveyard> graveyard_;
    DrawList list_;
    struct ClipRect {
        int x, y, w, h;
    };
    std::vector<ClipRect> clips_;
    std::vector<uint16_t> clipStack_;
    uint16_t activeClip_ = 0;
    size_t lastDrawn_ = 0;
};

}  // namespace engine
