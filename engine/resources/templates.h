#pragma once
#include <string>
#include <string_view>
#include <utility>

#include <cstdint>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/value.h"

namespace engine {

class SceneObject;
class Scene;
class Transform;

// Object templates: JSON files under assets/templates/ (one template object, or
// {"templates": [...]}) and prototypes defined in code. A prototype lives in the engine's
// template store, never gets callbacks, and is copied by Instantiate.
class Templates {
public:
    static const SceneObject* Find(std::string_view name);  // nullptr and a log line when unknown
    static bool Has(std::string_view name);
    static SceneObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    static SceneObject* Instantiate(std::string_view name, Vec3 position, Transform* parent = nullptr);
    // Defines (or replaces) a prototype from a node; the same format as the files.
    static SceneObject* Define(std::string_view name, const Value& node);
    // An empty prototype to fill in code; replaces any earlier one of that name.
    static SceneObject* CreatePrototype(std::string_view name);
    // Rescans the templates folder (after the assets folder changed).
    static void Rescan();
    // Changes whenever a name may come to mean another prototype (a definition, a rescan),
    // so lookups cached under an older epoch are made again.
    static uint32_t Epoch();
};

// A template named in a field, looked up by name once and then remembered, so pools and
// spawners that ask every frame never search (or report a missing name) again.
struct TemplateRef {
    std::string name;
    TemplateRef() = default;
    TemplateRef(std::string n) : name(std::move(n)) {}
    const SceneObject* Get() const {
        if (name.empty()) return nullptr;
        if (epoch_ == Templates::Epoch()) {
            if (missing_) return nullptr;
            if (const SceneObject* o = cached_.Get()) return o;
        }
        const SceneObject* o = Templates::Find(name);
        cached_ = Handle<const SceneObject>(o);
        missing_ = o == nullptr;
        epoch_ = Templates::Epoch();
        return o;
    }
    bool empty() const { return name.empty(); }

private:
    mutable Handle<const SceneObject> cached_;
    mutable uint32_t epoch_ = 0;
    mutable bool missing_ = false;
};

template <>
struct FieldTraits<TemplateRef> {
    static constexpr bool kHoldsReferences = false;
    static bool Read(const Value& v, TemplateRef& out, ReadContext&) {
        if (v.IsNull()) {
            out.name.clear();
            return true;
        }
        return v.GetString(out.name);
    }
};

// Builds an object tree from a node into a scene that is not live yet. References are
// collected in ctx and resolved by ResolveReferences.
SceneObject* BuildObject(const Value& node, Scene& scene, Transform* parent, ReadContext& ctx);
// Relative to `root` ("" is root itself), or from the scene's roots when root is null.
void ResolveReferences(ReadContext& ctx, Scene& scene, SceneObject* root);
// Applies {"field": value, ...} to a component through its registered fields.
void ApplyFields(Component& c, const Value& fields, ReadContext& ctx);
// Scene files: assets/scenes/<name>.json holding {"objects": [nodes]}.
bool SceneFileExists(std::string_view name);
bool BuildSceneFromFile(std::string_view name, Scene& scene);

}  // namespace engine
