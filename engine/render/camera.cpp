/*
 * Keeps the list of enabled cameras, picks the main one from it, and converts between world units
 * and canvas pixels. A camera joins the list in OnEnable and leaves it in OnDisable or the
 * destructor; main() caches its choice against the list's version and the frame count. The
 * conversions share one scale, pixelsPerUnit(), and one centre, the transform's x and y, so
 * ScreenToWorldPoint and WorldToScreenPoint undo each other up to rounding.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/render_canvas.h"

namespace engine {

LW_REGISTER(Camera) {
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("backgroundColor", &Camera::backgroundColor);
}

namespace {
struct MainCache {
    Handle<Camera> camera;
    uint64_t version = UINT64_MAX;
    uint64_t frame = UINT64_MAX;
};
MainCache& Cache() {
    static MainCache c;
    return c;
}
}  // namespace

ComponentList<Camera>& Camera::All() {
    static ComponentList<Camera> list(&Camera::slot_, 8);
    return list;
}

Camera::~Camera() {
    // Covers a camera that dies while still listed; after OnDisable the slot is unregistered and
    // Remove does nothing.
    All().Remove(this);
}

void Camera::OnEnable() {
    All().Add(this);
}
void Camera::OnDisable() {
    All().Remove(this);
}

Camera* Camera::main() {
    // Chosen again when cameras come or go, and once a frame (tags may change).
    MainCache& c = Cache();
    auto& all = All();
    const uint64_t frame = Time::frameCount();
    Camera* cached = c.camera.Get();
    // A null result is not reused: with no live camera, each call searches again.
    if (cached && c.version == all.version() && c.frame == frame && cached->isActiveAndEnabled())
        return cached;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    for (size_t i = 0; i < all.size() && !tagged; ++i) {
        Camera* cam = all.at(i);
        if (!cam || !cam->isActiveAndEnabled()) continue;
        if (!first) first = cam;
        if (cam->gameObject().CompareTag("MainCamera")) tagged = cam;
    }
    Camera* chosen = tagged ? tagged : first;
    c.camera.Reset(chosen);
    c.version = all.version();
    c.frame = frame;
    return chosen;
}

float Camera::SafeSize() const {
    // A zero, negative or broken size would divide by zero; draw something sane instead.
    return std::isfinite(orthographicSize) && orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
}

int Camera::pixelWidth() const {
    return RenderCanvas::width();
}
int Camera::pixelHeight() const {
    return RenderCanvas::height();
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}
float Camera::pixelsPerUnit() const {
    // With size 5 on a canvas 720 pixels high, this is 720 / 10 = 72 pixels per unit.
    return pixelHeight() / (2.f * SafeSize());
}

Vec2 Camera::Center() const {
    Vec3 p = transform().position();
    return {p.x, p.y};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const float ppu = pixelsPerUnit();
    const Vec2 c = Center();
    return {c.x + (screen.x - pixelWidth() * 0.5f) / ppu, c.y + (screen.y - pixelHeight() * 0.5f) / ppu,
            screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const float ppu = pixelsPerUnit();
    const Vec2 c = Center();
    return {pixelWidth() * 0.5f + (world.x - c.x) * ppu, pixelHeight() * 0.5f + (world.y - c.y) * ppu,
            world.z};
}

Vec2 Camera::WorldToCanvasPoint(Vec2 world) const {
    const float ppu = pixelsPerUnit();
    const Vec2 c = Center();
    // y is subtracted because canvas rows grow downwards. At 72 pixels per unit and height 720, a
    // point one unit above the centre lands at 360 - 72 = 288, where WorldToScreenPoint gives 432.
    return {pixelWidth() * 0.5f + (world.x - c.x) * ppu, pixelHeight() * 0.5f - (world.y - c.y) * ppu};
}

CameraRay Camera::ScreenPointToRay(Vec2 screen) const {
    Vec3 w = ScreenToWorldPoint({screen.x, screen.y, 0});
    return {{w.x, w.y, transform().position().z}, {0, 0, 1}};
}

WorldRect Camera::visibleRect() const {
    const Vec2 c = Center();
    // Half extents: size 5 on a 1280 x 720 canvas gives h = 5 and w = 5 * 1.78, about 8.9.
    const float h = SafeSize(), w = h * aspect();
    return {c.x - w, c.y - h, c.x + w, c.y + h};
}

}  // namespace engine
