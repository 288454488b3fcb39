#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

// A screen-space layer of interface, on the root of its elements. The reference resolution is
// scaled to the screen (blending the width and height ratios by matchWidthOrHeight, 0 = width);
// canvases draw in sortingOrder, lower first, and a canvas nested in another one draws with its
// own order only when overrideSorting is set.
class Canvas : public Component {
    LW_COMPONENT(Canvas)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    int sortingOrder = 0;
    bool overrideSorting = false;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;  // ConstantPixelSize

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    float ComputeScale(int screenW, int screenH) const;
    // No Canvas above it.
    bool isRootCanvas() const;
    // Places the root rectangle over the whole screen (done every layout).
    void Drive(int screenW, int screenH);
};

}  // namespace engine
