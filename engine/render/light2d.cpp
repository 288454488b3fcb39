/*
 * Works out how bright a lit renderer is from the enabled lights. Lights list themselves in All()
 * while enabled, and ActiveGlobal picks the global one in force, with a stored fallback used when
 * there is none. BrightnessAt starts from that global value, adds the ContributionAt of live point
 * lights and clamps the sum.
 */
#include "engine/render/light2d.h"

#include <cmath>

#include "engine/core/scene_object.h"

namespace engine {

LW_REGISTER(Light2D) {
    t.Field("lightType", &Light2D::lightType);
    t.Field("intensity", &Light2D::intensity);
    t.Field("color", &Light2D::color);
    t.Field("innerRadius", &Light2D::innerRadius);
    t.Field("outerRadius", &Light2D::outerRadius);
}

namespace {
float& Fallback() {
    static float v = 1.f;
    return v;
}
float Sane(float v) {
    // Negative values become 0, but NaN or infinity counts as 1, so a broken number does not turn
    // the world black.
    return std::isfinite(v) ? std::max(0.f, v) : 1.f;
}
}  // namespace

ComponentList<Light2D>& Light2D::All() {
    static ComponentList<Light2D> list(&Light2D::slot_, 32);
    return list;
}

Light2D::~Light2D() {
    All().Remove(this);
}
void Light2D::OnEnable() {
    All().Add(this);
}
void Light2D::OnDisable() {
    All().Remove(this);
}

Light2D* Light2D::ActiveGlobal() {
    auto& all = All();
    // Lights are appended as they are enabled, so walking backwards meets the latest one first.
    for (size_t i = all.size(); i-- > 0;) {
        Light2D* l = all.at(i);
        if (l && l->lightType == Light2DType::Global && l->isActiveAndEnabled()) return l;
    }
    return nullptr;
}

float Light2D::GlobalIntensity() {
    Light2D* g = ActiveGlobal();
    return Sane(g ? g->intensity : Fallback());
}

void Light2D::SetGlobalIntensity(float value) {
    // The fallback keeps its old value while a global light is live, and is in force again once no
    // such light is left.
    if (Light2D* g = ActiveGlobal())
        g->intensity = value;
    else
        Fallback() = value;
}

Color Light2D::GlobalColor() {
    Light2D* g = ActiveGlobal();
    return g ? g->color : Color::White();
}

float Light2D::ContributionAt(Vec2 p) const {
    if (lightType != Light2DType::Point) return 0;
    const float outer = std::max(outerRadius, 1e-4f);
    // With inner held within outer, the division below is reached only when d lies strictly
    // between them, so its divisor is above zero.
    const float inner = Mathf::Clamp(innerRadius, 0.f, outer);
    Vec3 c = transform().position();
    float d = Vec2::Distance(p, {c.x, c.y});
    if (d >= outer) return 0;
    float k = d <= inner ? 1.f : 1.f - (d - inner) / (outer - inner);
    // Squaring softens the outer edge: with radii 1 and 3 and d = 2, k is 0.5 and the light adds a
    // quarter of its intensity.
    return Sane(intensity) * k * k;
}

float Light2D::BrightnessAt(Vec2 p) {
    float b = GlobalIntensity();
    auto& all = All();
    // Contributions are never negative, so the loop can stop once the sum reaches 1.
    for (size_t i = 0; i < all.size() && b < 1.f; ++i) {
        Light2D* l = all.at(i);
        if (l && l->lightType == Light2DType::Point && l->isActiveAndEnabled()) b += l->ContributionAt(p);
    }
    return Mathf::Clamp01(b);
}

bool FieldTraits<Light2DType>::Read(const Value& v, Light2DType& out, ReadContext&) {
    if (v.IsString()) {
        const std::string& s = v.AsString();
        if (s == "global" || s == "Global") {
            out = Light2DType::Global;
            return true;
        }
        if (s == "point" || s == "Point") {
            out = Light2DType::Point;
            return true;
        }
        return false;
    }
    int i = 0;
    // The range is checked before the cast, so on failure `out` keeps its earlier value.
    if (!v.GetInt(i) || i < 0 || i > 1) return false;
    out = static_cast<Light2DType>(i);
    return true;
}

}  // namespace engine
