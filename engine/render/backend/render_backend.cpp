/*
 * Turns a frame's draw requests into SDL calls in two stages. Between BeginFrame and EndFrame the
 * Submit methods check their input, resolve it to SDL terms and queue commands tagged with the
 * current clip id; EndFrame then replays them in sorted order, optionally reads the picture back,
 * and presents or flushes it. Queued commands hold raw texture pointers, clip ids and offsets into
 * the list's vertex storage, so all of these must stay valid until the replay is over. That is why
 * the pending textures are destroyed at the end of the frame and popped clips stay stored.
 */
#include "engine/render/backend/render_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/log.h"

namespace engine {
namespace {

// An alpha below half a step (0.5 / 255) rounds to 0 here, and the submit methods then drop the
// command as invisible.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f);
}

// Light darkens the colour channels and leaves alpha alone, so a dark sprite stays as solid as a
// lit one. Red 0.8 at light 0.5 is stored as 102.
void SetColor(DrawCommand& cmd, Color c, float light) {
    float l = Mathf::Clamp01(light);
    cmd.r = Byte(c.r * l);
    cmd.g = Byte(c.g * l);
    cmd.b = Byte(c.b * l);
    cmd.a = Byte(c.a);
}

bool Finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// More vertices than this in one submission is a bug upstream, not a picture.
constexpr int kMaxGeometryVertices = 1 << 16;

// SDL reads the colour bytes of a vertex as an SDL_Color.
static_assert(sizeof(SDL_Color) == 4 && alignof(SDL_Color) == 1);
// Replay passes the address of r as an SDL_Color, so the four bytes must lie next to each other.
static_assert(offsetof(GeoVertex, a) - offsetof(GeoVertex, r) == 3);

// Clockwise angle on screen from straight up, in degrees 0..360, of the offset `d`.
float ScreenAngle(Vec2 d) {
    // The swapped arguments and the negated y measure from straight up with y pointing down: (1,
    // 0) gives 90, (0, 1) gives 180, and (-1, 0) gives -90, which becomes 270.
    float a = std::atan2(d.x, -d.y) * 57.29578f;
    return a < 0 ? a + 360.f : a;
}

}  // namespace

std::unique_ptr<RenderBackend> RenderBackend::Create(const BackendConfig& config) {
    if (config.logicalWidth <= 0 || config.logicalHeight <= 0 || config.logicalWidth > 8192 ||
        config.logicalHeight > 8192) {
        Log::Error("render: bad canvas size %dx%d", config.logicalWidth, config.logicalHeight);
        return nullptr;
    }
    // From here on a failed step just returns null: the destructor releases whatever was already
    // created, so each handle is stored in the object as soon as it exists.
    std::unique_ptr<RenderBackend> b(new RenderBackend());
    b->headless_ = config.headless;
    b->logicalW_ = config.logicalWidth;
    b->logicalH_ = config.logicalHeight;
    b->list_ = DrawList(config.reserveCommands);
    b->clips_.reserve(256);
    b->clipStack_.reserve(64);

    if (config.headless) {
        b->surface_ =
            SDL_CreateRGBSurfaceWithFormat(0, b->logicalW_, b->logicalH_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!b->surface_) {
            Log::Error("render: no offscreen surface: %s", SDL_GetError());
            return nullptr;
        }
        // The software renderer draws straight into surface_, so the surface has to outlive it.
        b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
        if (!b->renderer_) {
            Log::Error("render: no software renderer: %s", SDL_GetError());
            return nullptr;
        }
    } else {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                Log::Error("render: no video: %s", SDL_GetError());
                return nullptr;
            }
            // Set only when this object started the video subsystem, so the destructor leaves
            // alone one that was already running.
            b->ownsVideo_ = true;
        }
        // A zero or negative window size falls back to the canvas size, each side on its own.
        int ww = config.windowWidth > 0 ? config.windowWidth : b->logicalW_;
        int wh = config.windowHeight > 0 ? config.windowHeight : b->logicalH_;
        b->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      ww, wh, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!b->window_) {
            Log::Error("render: no window: %s", SDL_GetError());
            return nullptr;
        }
        Uint32 flags = SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, flags);
        if (!b->renderer_) {
            Log::Warn("render: no accelerated renderer (%s), using software", SDL_GetError());
            b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!b->renderer_) {
            Log::Error("render: no renderer: %s", SDL_GetError());
            return nullptr;
        }
        // SDL keeps the canvas letter-boxed through resizes and maps pointer events onto it.
        SDL_RenderSetLogicalSize(b->renderer_, b->logicalW_, b->logicalH_);
    }
    // Lets the alpha of fills and lines take effect; textures carry their own blend mode, set in
    // CreateTexture.
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    b->graveyard_ = std::make_shared<TextureGraveyard>();
    b->graveyard_->pending.reserve(256);
    return b;
}

RenderBackend::~RenderBackend() {
    // The order matters. Pending textures go first, because destroying the renderer frees its
    // textures and would leave those pointers dangling. The renderer goes before the surface or
    // window it draws to, and the video subsystem goes last.
    DestroyPending();
    graveyard_.reset();                             // textures still alive now see their owner gone
    if (renderer_) SDL_DestroyRenderer(renderer_);  // frees every texture it made
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Texture RenderBackend::CreateTexture(const PixelBuffer& pixels) {
    if (pixels.empty() || !renderer_) return {};
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         pixels.width(), pixels.height());
    if (!tex) {
        Log::Error("render: texture %dx%d failed: %s", pixels.width(), pixels.height(), SDL_GetError());
        return {};
    }
    // The texture format has the same byte order as Rgba8, so the pixels upload without
    // conversion.
    SDL_UpdateTexture(tex, nullptr, pixels.data(), pixels.pitchBytes());
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return Texture(tex, renderer_, pixels.width(), pixels.height(), graveyard_);
}

void RenderBackend::BeginFrame(Color clear) {
    list_.Clear();
    clips_.clear();
    clipStack_.clear();
    // activeClip_ mirrors the clip set in SDL. Both are reset together, otherwise ApplyClip could
    // skip a change that is needed.
    activeClip_ = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
    SDL_RenderClear(renderer_);
}

void RenderBackend::SubmitSprite(const SpriteDraw& draw) {
    const Texture* t = draw.texture;
    // An SDL texture works only with the renderer that made it, so one belonging to another
    // renderer is ignored.
    if (!t || t->owner() != renderer_) return;
    SDL_Texture* tex = t->sdl();
    if (!tex || draw.dst.w == 0.f || draw.dst.h == 0.f) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Sprite;
    cmd.texture = tex;
    cmd.srcX = draw.srcX;
    cmd.srcY = draw.srcY;
    cmd.srcW = draw.srcW > 0 ? draw.srcW : t->width();
    cmd.srcH = draw.srcH > 0 ? draw.srcH : t->height();
    cmd.x = draw.dst.x;
    cmd.y = draw.dst.y;
    cmd.w = draw.dst.w;
    cmd.h = draw.dst.h;
    cmd.angle = draw.angle;
    cmd.cx = draw.center.x;
    cmd.cy = draw.center.y;
    cmd.flip =
        static_cast<uint8_t>((draw.flipX ? SDL_FLIP_HORIZONTAL : 0) | (draw.flipY ? SDL_FLIP_VERTICAL : 0));
    cmd.clip = CurrentClip();
    SetColor(cmd, draw.tint, draw.light);
    if (cmd.a == 0) return;
    list_.Add(cmd, draw.sort);
}

// Cuts source and target at the border lines and submits up to nine sprites: corners keep their
// scaled size, edges stretch one way and the centre both ways. When the borders leave no source
// pixels between them, the sprite is drawn whole instead.
void RenderBackend::SubmitSliced(const SpriteDraw& draw, SliceBorder border, float borderScale) {
    const Texture* t = draw.texture;
    if (!t) return;
    int sx = draw.srcX, sy = draw.srcY;
    int sw = draw.srcW > 0 ? draw.srcW : t->width();
    int sh = draw.srcH > 0 ? draw.srcH : t->height();
    if (border.empty() || border.left + border.right >= sw || border.top + border.bottom >= sh) {
        SubmitSprite(draw);
        return;
    }
    // Borders shrink together when the target is smaller than they are.
    float l = border.left * borderScale, r = border.right * borderScale;
    float tp = border.top * borderScale, bt = border.bottom * borderScale;
    // Left and right borders of 20 in a target 30 wide give k = 0.75, so each becomes 15 and the
    // middle column has zero width. Width and height shrink independently.
    if (l + r > draw.dst.w && l + r > 0) {
        float k = draw.dst.w / (l + r);
        l *= k;
        r *= k;
    }
    if (tp + bt > draw.dst.h && tp + bt > 0) {
        float k = draw.dst.h / (tp + bt);
        tp *= k;
        bt *= k;
    }
    // Four cut lines bound three pieces per axis. A source 32 wide with borders of 8 is cut at 0,
    // 8, 24, 32; at scale 1 a target 100 wide is cut at 0, 8, 92, 100, so the middle 16 pixels
    // stretch over 84.
    const int srcXs[4] = {sx, sx + border.left, sx + sw - border.right, sx + sw};
    const int srcYs[4] = {sy, sy + border.top, sy + sh - border.bottom, sy + sh};
    const float dstXs[4] = {draw.dst.x, draw.dst.x + l, draw.dst.x + draw.dst.w - r, draw.dst.x + draw.dst.w};
    const float dstYs[4] = {draw.dst.y, draw.dst.y + tp, draw.dst.y + draw.dst.h - bt,
                            draw.dst.y + draw.dst.h};
    SpriteDraw piece = draw;
    // Rotation and flips are dropped: center is relative to each piece's own corner, so the pieces
    // would turn about different points, and a flip would mirror them in place without swapping
    // sides.
    piece.angle = 0;
    piece.flipX = piece.flipY = false;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            piece.srcX = srcXs[i];
            piece.srcY = srcYs[j];
            piece.srcW = srcXs[i + 1] - srcXs[i];
            piece.srcH = srcYs[j + 1] - srcYs[j];
            piece.dst = {dstXs[i], dstYs[j], dstXs[i + 1] - dstXs[i], dstYs[j + 1] - dstYs[j]};
            // Empty pieces have to be skipped here, since SubmitSprite takes a zero source size to
            // mean the whole texture. A border of 0 on one side produces such pieces.
            if (piece.srcW <= 0 || piece.srcH <= 0 || piece.dst.w <= 0 || piece.dst.h <= 0) continue;
            SubmitSprite(piece);
        }
    }
}

void RenderBackend::SubmitRect(DrawCommand::Kind kind, const ScreenRect& rect, Color color, DrawSort sort) {
    DrawCommand cmd;
    cmd.kind = kind;
    cmd.x = rect.x;
    cmd.y = rect.y;
    cmd.w = rect.w;
    cmd.h = rect.h;
    cmd.clip = CurrentClip();
    SetColor(cmd, color, 1.f);
    if (cmd.a == 0 || rect.w <= 0 || rect.h <= 0) return;
    list_.Add(cmd, sort);
}

void RenderBackend::SubmitFillRect(const ScreenRect& rect, Color color, DrawSort sort) {
    SubmitRect(DrawCommand::Kind::FillRect, rect, color, sort);
}

void RenderBackend::SubmitOutlineRect(const ScreenRect& rect, Color color, DrawSort sort) {
    SubmitRect(DrawCommand::Kind::OutlineRect, rect, color, sort);
}

void RenderBackend::SubmitLine(Vec2 a, Vec2 b, Color color, DrawSort sort, float width) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Line;
    cmd.x = a.x;
    cmd.y = a.y;
    cmd.x2 = b.x;
    cmd.y2 = b.y;
    // Replay reads the width back from angle.
    cmd.angle = width;
    cmd.clip = CurrentClip();
    SetColor(cmd, color, 1.f);
    // Written as a negated test so that a NaN width is refused too.
    if (cmd.a == 0 || !(width > 0.f)) return;
    list_.Add(cmd, sort);
}

// Checks the whole submission before storing any of it, so a refused one leaves no stray vertices
// or indices in the shared arrays. Without indices the vertices are taken as a fan around the
// first one, which suits convex outlines given in order.
void RenderBackend::SubmitGeometry(const Texture* texture, const DrawVertex* vertices, int vertexCount,
                                   const int* indices, int indexCount, DrawSort sort) {
    if (!vertices || vertexCount < 3 || vertexCount > kMaxGeometryVertices) return;
    SDL_Texture* tex = nullptr;
    if (texture) {
        if (texture->owner() != renderer_ || !(tex = texture->sdl())) return;
    }
    const bool fan = indices == nullptr;
    if (fan) {
        // A fan of n corners has n - 2 triangles: 4 corners give 6 indices. The caller's
        // indexCount is ignored in this case.
        indexCount = (vertexCount - 2) * 3;
    } else {
        if (indexCount < 3 || indexCount % 3 != 0 || indexCount > kMaxGeometryVertices * 3) return;
        // One index outside the vertex range would make SDL read beyond this submission's
        // vertices.
        for (int i = 0; i < indexCount; ++i)
            if (indices[i] < 0 || indices[i] >= vertexCount) return;
    }
    bool visible = false;
    for (int i = 0; i < vertexCount; ++i) {
        const DrawVertex& v = vertices[i];
        if (!Finite(v.pos) || !Finite(v.uv)) return;
        // The limit is where Byte starts to give 1 rather than 0. One visible corner is enough to
        // keep the shape, so fades to transparent still draw.
        visible = visible || v.color.a > 0.5f / 255.f;
    }
    if (!visible) return;
    std::vector<GeoVertex>& vs = list_.vertices();
    std::vector<int>& is = list_.indices();
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Geometry;
    cmd.texture = tex;
    cmd.clip = CurrentClip();
    // Offsets are stored, not pointers, because later submissions may grow the vectors and move
    // their contents.
    cmd.firstVertex = static_cast<uint32_t>(vs.size());
    cmd.vertexCount = static_cast<uint32_t>(vertexCount);
    cmd.firstIndex = static_cast<uint32_t>(is.size());
    cmd.indexCount = static_cast<uint32_t>(indexCount);
    for (int i = 0; i < vertexCount; ++i) {
        const DrawVertex& v = vertices[i];
        vs.push_back({v.pos.x, v.pos.y, Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a),
                      v.uv.x, v.uv.y});
    }
    if (fan) {
        for (int i = 1; i + 1 < vertexCount; ++i) {
            // Four corners give 0, 1, 2 and 0, 2, 3. Indices count from this submission's first
            // vertex, so the shape can be replayed from anywhere in the array.
            is.push_back(0);
            is.push_back(i);
            is.push_back(i + 1);
        }
    } else {
        is.insert(is.end(), indices, indices + indexCount);
    }
    list_.Add(cmd, sort);
}

// Corners must run around the outline in order, as the fan splits the quad along the line from
// corner 0 to corner 2.
void RenderBackend::SubmitQuad(const Vec2 corners[4], const Color colors[4], DrawSort sort) {
    DrawVertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {corners[i], colors[i], {}};
    SubmitGeometry(nullptr, v, 4, nullptr, 0, sort);
}

void RenderBackend::SubmitTexturedQuad(const Texture& texture, const Vec2 corners[4], const Vec2 uvs[4],
                                       const Color colors[4], DrawSort sort) {
    DrawVertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {corners[i], colors[i], uvs[i]};
    // The texture's owner and the finiteness of the points are checked in SubmitGeometry.
    SubmitGeometry(&texture, v, 4, nullptr, 0, sort);
}

void RenderBackend::SubmitRadialFill(const SpriteDraw& draw, float fraction, float startDeg, bool clockwise) {
    const Texture* t = draw.texture;
    // The negated comparison also rejects a NaN fraction.
    if (!t || !(fraction > 0.f) || draw.dst.w == 0.f || draw.dst.h == 0.f) return;
    if (fraction >= 1.f) {
        SubmitSprite(draw);
        return;
    }
    if (!std::isfinite(startDeg)) return;
    const float hw = draw.dst.w * 0.5f, hh = draw.dst.h * 0.5f;
    const float sweep = fraction * 360.f;
    startDeg = std::fmod(startDeg, 360.f);
    // fmod keeps the sign of its input, so -90 is moved to 270.
    if (startDeg < 0) startDeg += 360.f;
    // Offsets from the centre to where the sweep meets the edge of the rectangle.
    auto edgeAt = [&](float deg) {
        float r = deg * 0.01745329f;
        Vec2 d{std::sin(r), -std::cos(r)};
        float kx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
        float ky = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
        return d * std::min(kx, ky);
    };
    // How far along the sweep an angle lies.
    auto along = [&](float deg) {
        // Measures in the direction of travel and wraps into one turn: clockwise from 350, an
        // angle of 45 gives -305, which becomes 55.
        float o = clockwise ? deg - startDeg : startDeg - deg;
        o = std::fmod(o, 360.f);
        return o < 0 ? o + 360.f : o;
    };
    Vec2 pts[7];  // centre, start, up to four corners, end
    float keys[4];
    int n = 0;
    pts[n++] = {0, 0};
    pts[n++] = edgeAt(startDeg);
    const Vec2 corners[4] = {{hw, -hh}, {hw, hh}, {-hw, hh}, {-hw, -hh}};
    int nc = 0;
    Vec2 cs[4];
    for (Vec2 c : corners) {
        float k = along(ScreenAngle(c));
        // Both limits are strict: a corner exactly at the start or end is already supplied by
        // edgeAt and would otherwise appear twice.
        if (k > 0.f && k < sweep) {
            // Insertion sort by distance along the sweep. The corner table has a fixed order, but
            // the start angle and direction decide which corner is reached first, and a fan out of
            // order would overlap itself.
            int j = nc++;
            while (j > 0 && keys[j - 1] > k) {  // keep them in sweep order
                keys[j] = keys[j - 1];
                cs[j] = cs[j - 1];
                --j;
            }
            keys[j] = k;
            cs[j] = c;
        }
    }
    for (int i = 0; i < nc; ++i)
        pts[n++] = cs[i];
    pts[n++] = edgeAt(clockwise ? startDeg + sweep : startDeg - sweep);

    const int srcW = draw.srcW > 0 ? draw.srcW : t->width();
    const int srcH = draw.srcH > 0 ? draw.srcH : t->height();
    // Texture points are fractions of the whole texture, not of the source part. The minimum of 1
    // keeps a zero-sized texture from causing a division by zero.
    const float tw = static_cast<float>(std::max(1, t->width())),
                th = static_cast<float>(std::max(1, t->height()));
    // Geometry commands are replayed without rotation, so the turn is applied to the points here,
    // about the same pivot a sprite uses. With y down, 90 degrees takes (1, 0) to (0, 1), which is
    // clockwise on screen.
    const float rad = draw.angle * 0.01745329f, ca = std::cos(rad), sa = std::sin(rad);
    const Vec2 pivot{draw.dst.x + draw.center.x, draw.dst.y + draw.center.y};
    float l = Mathf::Clamp01(draw.light);
    // SubmitGeometry takes no light value, so it is multiplied into the vertex colour, leaving
    // alpha as it was.
    Color col{draw.tint.r * l, draw.tint.g * l, draw.tint.b * l, draw.tint.a};
    DrawVertex v[7];
    for (int i = 0; i < n; ++i) {
        Vec2 local{hw + pts[i].x, hh + pts[i].y};  // from the dst's top-left corner
        float fx = local.x / draw.dst.w, fy = local.y / draw.dst.h;
        // Only the sampling point is mirrored. The swept shape stays where it is, so a flipped
        // gauge still fills in the requested direction.
        if (draw.flipX) fx = 1.f - fx;
        if (draw.flipY) fy = 1.f - fy;
        Vec2 p{draw.dst.x + local.x - pivot.x, draw.dst.y + local.y - pivot.y};
        v[i].pos = {pivot.x + p.x * ca - p.y * sa, pivot.y + p.x * sa + p.y * ca};
        v[i].uv = {(draw.srcX + fx * srcW) / tw, (draw.srcY + fy * srcH) / th};
        v[i].color = col;
    }
    SubmitGeometry(t, v, n, nullptr, 0, draw.sort);
}

void RenderBackend::PushClip(const ScreenRect& rect) {
    // The rectangle is rounded outward to whole pixels so that partly covered ones stay visible: x
    // 10.2 with width 5.5 becomes 10 to 16.
    int x0 = static_cast<int>(std::floor(rect.x)), y0 = static_cast<int>(std::floor(rect.y));
    int x1 = static_cast<int>(std::ceil(rect.x + std::max(0.f, rect.w)));
    int y1 = static_cast<int>(std::ceil(rect.y + std::max(0.f, rect.h)));
    if (!clipStack_.empty()) {
        const ClipRect& p = clips_[clipStack_.back() - 1];
        // Intersecting with the enclosing clip means a nested one can narrow the visible area but
        // not widen it.
        x0 = std::max(x0, p.x);
        y0 = std::max(y0, p.y);
        x1 = std::min(x1, p.x + p.w);
        y1 = std::min(y1, p.y + p.h);
    }
    if (clips_.size() >= 65535) {  // more clips than ids: keep the current one
        clipStack_.push_back(clipStack_.empty() ? 0 : clipStack_.back());
        return;
    }
    // Clips that do not overlap end up with size 0 rather than negative. The entry is still
    // stored, and Replay hides the commands that use it.
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    clipStack_.push_back(static_cast<uint16_t>(clips_.size()));
}

// Only the stack entry goes; the rectangle stays in clips_ because queued commands refer to it by
// id until the frame is replayed. Popping an empty stack does nothing.
void RenderBackend::PopClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

// Sorting can mix commands from different clips, so this runs before each one and calls SDL only
// when the id changes.
void RenderBackend::ApplyClip(uint16_t clip) {
    if (clip == activeClip_) return;
    activeClip_ = clip;
    if (clip == 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const ClipRect& c = clips_[clip - 1];
    SDL_Rect r{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Draws the sorted commands without altering the list. Every submission must be finished by now,
// since Sorted returns pointers into the command storage.
void RenderBackend::Replay() {
    const auto& sorted = list_.Sorted();
    for (const DrawCommand* c : sorted) {
        ApplyClip(c->clip);
        // An empty clip hides everything; SDL would read a zero-size rect as "no clip".
        if (c->clip != 0 && (clips_[c->clip - 1].w == 0 || clips_[c->clip - 1].h == 0)) continue;
        switch (c->kind) {
            case DrawCommand::Kind::Sprite: {
                // Colour and alpha modulation belong to the texture and persist, so they are set
                // for each sprite; otherwise it would inherit the tint of the previous one sharing
                // the texture.
                SDL_SetTextureColorMod(c->texture, c->r, c->g, c->b);
                SDL_SetTextureAlphaMod(c->texture, c->a);
                SDL_Rect src{c->srcX, c->srcY, c->srcW, c->srcH};
                SDL_FRect dst{c->x, c->y, c->w, c->h};
                if (c->angle == 0.f && c->flip == 0) {
                    SDL_RenderCopyF(renderer_, c->texture, &src, &dst);
                } else {
                    SDL_FPoint center{c->cx, c->cy};
                    SDL_RenderCopyExF(renderer_, c->texture, &src, &dst, c->angle, &center,
                                      static_cast<SDL_RendererFlip>(c->flip));
                }
                break;
            }
            case DrawCommand::Kind::FillRect: {
                SDL_SetRenderDrawColor(renderer_, c->r, c->g, c->b, c->a);
                SDL_FRect r{c->x, c->y, c->w, c->h};
                SDL_RenderFillRectF(renderer_, &r);
                break;
            }
            case DrawCommand::Kind::OutlineRect: {
                SDL_SetRenderDrawColor(renderer_, c->r, c->g, c->b, c->a);
                SDL_FRect r{c->x, c->y, c->w, c->h};
                SDL_RenderDrawRectF(renderer_, &r);
                break;
            }
            case DrawCommand::Kind::Line: {
                float width = c->angle;
                // Up to one pixel wide, SDL's own line is used; anything thicker is built as a
                // quad from two triangles.
                if (width <= 1.f) {
                    SDL_SetRenderDrawColor(renderer_, c->r, c->g, c->b, c->a);
                    SDL_RenderDrawLineF(renderer_, c->x, c->y, c->x2, c->y2);
                    break;
                }
                float dx = c->x2 - c->x, dy = c->y2 - c->y;
                float len = std::sqrt(dx * dx + dy * dy);
                // A line this short has no usable direction, and dividing by its length would blow
                // up.
                if (len < 1e-4f) break;
                // The offset is half the width at right angles to the line. From (0, 0) to (10, 0)
                // with width 4 it is (0, 2), so the quad spans y from -2 to 2.
                float nx = -dy / len * width * 0.5f, ny = dx / len * width * 0.5f;
                SDL_Color col{c->r, c->g, c->b, c->a};
                SDL_Vertex v[4] = {{{c->x + nx, c->y + ny}, col, {0, 0}},
                                   {{c->x2 + nx, c->y2 + ny}, col, {0, 0}},
                                   {{c->x2 - nx, c->y2 - ny}, col, {0, 0}},
                                   {{c->x - nx, c->y - ny}, col, {0, 0}}};
                static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
                SDL_RenderGeometry(renderer_, nullptr, v, 4, kIdx, 6);
                break;
            }
            case DrawCommand::Kind::Geometry: {
                // Pointers are taken only now, when the arrays no longer grow. Starting at
                // firstVertex is what makes the range-relative indices correct.
                const GeoVertex* v = list_.vertices().data() + c->firstVertex;
                const int* idx = list_.indices().data() + c->firstIndex;
                constexpr int stride = static_cast<int>(sizeof(GeoVertex));
                // Position, colour and texture point are interleaved in GeoVertex, so all three
                // start inside the first vertex and share one stride. A null texture draws plain
                // vertex colours.
                SDL_RenderGeometryRaw(renderer_, c->texture, &v->x, stride,
                                      reinterpret_cast<const SDL_Color*>(&v->r), stride, &v->u, stride,
                                      static_cast<int>(c->vertexCount), idx, static_cast<int>(c->indexCount),
                                      static_cast<int>(sizeof(int)));
                break;
            }
        }
    }
    // Counts the commands replayed, including those hidden by an empty clip.
    lastDrawn_ = sorted.size();
    ApplyClip(0);
}

// The capture is taken before presenting, because SDL does not guarantee the back buffer's
// contents afterwards. Pending textures are destroyed after the replay, when no queued command
// needs them for drawing any more. The result reports a failed capture and is true when none was
// asked for.
bool RenderBackend::EndFrame(PixelBuffer* capture) {
    Replay();
    bool ok = true;
    if (capture) ok = ReadBack(*capture);
    if (headless_)
        SDL_RenderFlush(renderer_);
    else
        SDL_RenderPresent(renderer_);
    DestroyPending();
    return ok;
}

void RenderBackend::DestroyPending() {
    // The graveyard is made last in Create, so it is null when a half-built backend is destroyed.
    if (!graveyard_) return;
    for (SDL_Texture* t : graveyard_->pending)
        SDL_DestroyTexture(t);
    graveyard_->pending.clear();
}

bool RenderBackend::ReadPixels(PixelBuffer& out) {
    return ReadBack(out);
}

bool RenderBackend::ReadBack(PixelBuffer& out) {
    int w = 0, h = 0;
    if (headless_) {
        w = surface_->w;
        h = surface_->h;
    } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        return false;
    }
    // A buffer that already fits is reused without clearing, since the read overwrites it.
    if (out.width() != w || out.height() != h) out.Resize(w, h);
    // Also reached when the output exceeds the largest side Resize accepts.
    if (out.empty()) return false;
    SDL_RenderFlush(renderer_);
    if (!headless_) {
        // Read the whole output, letter-box bars included.
        SDL_RenderSetLogicalSize(renderer_, 0, 0);
        int rc =
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitchBytes());
        // Restored before the result is examined, so a failed read does not leave the canvas
        // scaling switched off.
        SDL_RenderSetLogicalSize(renderer_, logicalW_, logicalH_);
        return rc == 0;
    }
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitchBytes()) ==
           0;
}

// Reads the frame into a temporary buffer, copies that into an SDL surface and writes it out. The
// surface is freed whether or not the write succeeds.
bool RenderBackend::SavePng(const std::string& path) {
    PixelBuffer px;
    if (!ReadPixels(px)) {
        Log::Error("render: cannot read the frame for %s", path.c_str());
        return false;
    }
    SDL_Surface* s = px.ToSurface();
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) Log::Error("render: cannot write %s: %s", path.c_str(), SDL_GetError());
    return ok;
}

Vec2 RenderBackend::WindowToLogical(int x, int y) const {
    // Without a window there is no scaling or letter-boxing, so the coordinates pass through
    // unchanged.
    if (headless_) return {static_cast<float>(x), static_cast<float>(y)};
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(renderer_, x, y, &lx, &ly);
    return {lx, ly};
}

}  // namespace engine
