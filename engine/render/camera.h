#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/render/component_list.h"
#include "engine/render/world_rect.h"

namespace engine {

// A ray into the scene from a screen point: it starts on the camera's plane and looks along +z.
struct CameraRay {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An orthographic 2D camera. It looks at its transform's x and y (z and rotation are ignored);
// orthographicSize is half the visible height in world units, the width follows from the
// canvas aspect. The main camera draws the world; a VirtualCamera, when one is live, moves it.
//
// Screen points are pixels of the logical canvas with the origin at the bottom-left corner and
// y up (see RenderCanvas), so they are independent of the window's size. World z passes
// through unchanged: ScreenToWorldPoint({x, y, z}) has world z = z, WorldToScreenPoint keeps z.
class Camera : public Component {
    LW_COMPONENT(Camera)
public:
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    Camera() = default;
    Camera(const Camera& o) = default;
    ~Camera() override;

    // The first live camera tagged "MainCamera", else the first live camera; null when none.
    static Camera* main();

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    CameraRay ScreenPointToRay(Vec2 screen) const;
    // World to canvas pixels (top-left origin, y down): what the draw backend takes.
    Vec2 WorldToCanvasPoint(Vec2 world) const;

    // Canvas pixels per world unit, and the canvas shape.
    float pixelsPerUnit() const;
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    WorldRect visibleRect() const;

    void OnEnable() override;
    void OnDisable() override;

    static ComponentList<Camera>& All();

private:
    Vec2 Center() const;
    float SafeSize() const;
    ListSlot slot_;
};

}  // namespace engine
