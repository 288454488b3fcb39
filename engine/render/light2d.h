#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/render/component_list.h"

namespace engine {

enum class Light2DType : uint8_t { Global, Point };

// 2D light of the world. A global light sets how bright the whole field is (1 = full day,
// 0.03 = deep night): lit sprites, lines and the camera's background are multiplied by its
// intensity and colour. The interface is never darkened. Point lights add brightness to the
// lit renderers whose position lies within their radius (per renderer, not per pixel: cheap,
// and enough to light a lamp-post's neighbours at night).
//
// The world's intensity is that of the live global light switched on last; with none live it
// is a fallback value, 1 until set. SetGlobalIntensity writes to whichever is in force.
class Light2D : public Component {
    LW_COMPONENT(Light2D)
public:
    Light2DType lightType = Light2DType::Global;
    float intensity = 1;
    Color color = Color::White();
    float innerRadius = 0;  // point: full strength inside
    float outerRadius = 3;  // point: nothing beyond

    Light2D() = default;
    Light2D(const Light2D& o) = default;
    ~Light2D() override;

    static float GlobalIntensity();
    static void SetGlobalIntensity(float value);
    static Color GlobalColor();
    static Light2D* ActiveGlobal();
    // The brightness a lit renderer at `p` gets: global plus point lights, clamped to 0..1.
    static float BrightnessAt(Vec2 p);

    // How much this point light adds at `p` (0 for a global light).
    float ContributionAt(Vec2 p) const;

    void OnEnable() override;
    void OnDisable() override;

    static ComponentList<Light2D>& All();

private:
    ListSlot slot_;
};

// Light types read as "global" / "point" (or 0 / 1) in templates.
template <>
struct FieldTraits<Light2DType> {
    static constexpr bool kHoldsReferences = false;
    static bool Read(const Value& v, Light2DType& out, ReadContext& ctx);
};

}  // namespace engine
