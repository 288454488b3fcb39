#pragma once
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/backend/pixel_buffer.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace rendertest {

// A small headless canvas with a main camera at the origin: 320 x 180 canvas pixels and an
// orthographic size of 5, so one world unit is 18 pixels and the canvas shows x -8.9..8.9.
class Scene2D {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    Scene2D();
    ~Scene2D();

    engine::Engine& engine() { return engine_; }
    engine::Camera& camera() { return *camera_; }

    // A flat square sprite of one world unit in one colour, pivot in the middle.
    static void DefineSquare(const std::string& name, engine::Color color, float pixelsPerUnit = 24);
    engine::SpriteRenderer* AddSprite(const std::string& sprite, engine::Vec2 at, int16_t layer = 2,
                                      int order = 0);

    // Steps one frame and reads it back.
    engine::PixelBuffer Frame();
    // The pixel at a world point of the last read frame.
    engine::Rgba8 At(const engine::PixelBuffer& px, engine::Vec2 world) const;

private:
    engine::Engine engine_;
    engine::Camera* camera_ = nullptr;
};

// Channel-wise closeness of two pixels.
::testing::AssertionResult Near(engine::Rgba8 got, engine::Rgba8 want, int tolerance = 3);

}  // namespace rendertest
