/*
 * Sets up the small scene that the render tests share and turns its frames into pixels they can
 * compare. The constructor starts a headless engine and adds the main camera; tests then register
 * sprites, place them, step a frame and look up pixels by world position.
 */
#include <gtest/gtest.h>

#include "tests/engine/render/comp_render_fixture.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/time.h"
#include "engine/render/art/sprite_library.h"
#include "engine/render/light2d.h"
#include "engine/render/render_system.h"

namespace rendertest {
using namespace engine;

namespace {
EngineConfig SmallCanvas() {
    EngineConfig c;
    c.headless = true;
    c.width = Scene2D::kWidth;
    c.height = Scene2D::kHeight;
    return c;
}
}  // namespace

Scene2D::Scene2D() : engine_(SmallCanvas()) {
    // The level is static and may have been changed by an earlier test, so it is reset before
    // anything is drawn.
    Light2D::SetGlobalIntensity(1);
    SceneObject* cam = CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    camera_ = cam->AddComponent<Camera>();
    camera_->orthographicSize = 5;
    camera_->backgroundColor = Color::Black();
}

Scene2D::~Scene2D() {
    // The destructor body runs before the members are destroyed, so the engine is still alive
    // here.
    Light2D::SetGlobalIntensity(1);
}

void Scene2D::DefineSquare(const std::string& name, Color color, float pixelsPerUnit) {
    SpriteLibrary* lib = SpriteLibrary::Current();
    ASSERT_NE(lib, nullptr);
    // The art is as many pixels wide as there are pixels per unit, so the square is one unit wide
    // for any value passed.
    ArtDesc d(name, pixelsPerUnit, pixelsPerUnit);
    // Shading and outline are switched off so that every pixel keeps the exact colour given.
    d.lit = false;
    d.pixelsPerUnit = pixelsPerUnit;
    d.Add(ArtShape::Rect({0, 0}, pixelsPerUnit, pixelsPerUnit, color).NoOutline());
    lib->Register(d);
}

SpriteRenderer* Scene2D::AddSprite(const std::string& sprite, Vec2 at, int16_t layer, int order) {
    SceneObject* o = CreateObject(sprite);
    o->transform().SetPosition({at.x, at.y, 0});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(sprite);
    r->sortingLayer.value = layer;
    r->sortingOrder = order;
    return r;
}

PixelBuffer Scene2D::Frame() {
    engine_.Frame(1.f / 60);
    PixelBuffer px;
    // EXPECT is used because ASSERT cannot return from a function with a result.
    EXPECT_TRUE(RenderSystem::Current()->ReadFrame(px));
    return px;
}

Rgba8 Scene2D::At(const PixelBuffer& px, Vec2 world) const {
    // Uses the camera as it is now, so moving it after the frame was read would shift the lookup.
    // World (-1.5, 2) gives canvas (160 - 27, 90 - 36) = (133, 54).
    Vec2 c = camera_->WorldToCanvasPoint(world);
    return px.At(static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)));
}

::testing::AssertionResult Near(Rgba8 got, Rgba8 want, int tolerance) {
    auto d = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)); };
    if (d(got.r, want.r) <= tolerance && d(got.g, want.g) <= tolerance && d(got.b, want.b) <= tolerance &&
        d(got.a, want.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << "," << int(got.a) << ") want (" << int(want.r) << ","
                                         << int(want.g) << "," << int(want.b) << "," << int(want.a) << ")";
}

}  // namespace rendertest
