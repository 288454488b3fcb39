#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

namespace detail {
// dynamic_cast walks the class hierarchy comparing type names, and components are looked up
// every frame; the answer for one concrete class never changes, so it is remembered.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        struct Entry {
            const std::type_info* type;
            bool is;
        };
        static thread_local Entry cache[16] = {};
        const std::type_info* type = &typeid(*c);
        Entry& e = cache[(reinterpret_cast<uintptr_t>(type) >> 4) & 15];
        if (e.type != type) e = {type, dynamic_cast<T*>(c) != nullptr};
        return e.is ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}
}  // namespace detail

// A thing in a scene: a name, tag, layer, active flag, a transform and components.
class SceneObject final : public Object {
public:
    explicit SceneObject(std::string name = "GameObject");
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string_view n) { name_.assign(n.data(), n.size()); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string_view t) { tag_.assign(t.data(), t.size()); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // Pools bump this when they park or hand out the object, ending life handles to it.
    uint32_t lifeSerial() const { return lifeSerial_; }
    void BumpLifeSerial() { ++lifeSerial_; }
    const SceneObject* lifeOwner() const override { return this; }
    bool isDestroying() const { return destroying_ || pendingDestroy_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }
    // Removed at the end of the frame, after OnDisable and OnDestroy.
    void RemoveComponent(Component* c);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = detail::ComponentCast<T>(c.get()); t && !c->removed_) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = detail::ComponentCast<T>(c.get()); t && !c->removed_) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_live()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (T* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_live()) return;
        GetComponents(out);
        for (Transform* ch : transform_.children())
            ch->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Engine internals.
    void MoveToScene(Scene* scene);
    void OnHierarchyActiveChanged(bool wasActiveInHierarchy);
    void RefreshActiveState() { OnHierarchyActiveChanged(activeInHierarchy_); }
    void SetActiveSelfRaw(bool active) { activeSelf_ = active; }  // no callbacks; engine use only
    void RunCreateCallbacks();  // OnCreate on every component of the subtree, once
    void MarkDestroying();
    void DestroySubtreeNow();

private:
    friend class Scene;
    friend class Component;
    friend class Engine;
    Component* Attach(std::unique_ptr<Component> c);
    bool scene_live() const;
    void ApplyActive(bool nowActive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool pendingDestroy_ = false;
    uint32_t lifeSerial_ = 0;
    Scene* scene_ = nullptr;
    size_t sceneIndex_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Creation and destruction, all on the engine's current scene.
SceneObject* CreateObject(std::string_view name, Transform* parent = nullptr);
// Copies a live object or a template prototype with all its components and children.
// The copy is named N + "(Clone)", goes under `parent` (or to the active scene's root), and
// gets its creation callbacks before this returns.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
// The copy alone, placed in `scene` under `parent`, with no callbacks run (loaders use this
// while building a scene that is not live yet). Named as the original.
SceneObject* CloneObject(const SceneObject& original, Scene& scene, Transform* parent);
SceneObject* Instantiate(const SceneObject& original, Vec3 position, Transform* parent = nullptr);
// Deferred to the end of the frame (or after `delay` seconds of game time).
void Destroy(SceneObject* obj, float delay = 0);
void Destroy(Component* c);
void DontDestroyOnLoad(SceneObject* obj);
// First active root-level or nested object with this name in the loaded scenes (slow: not per frame).
SceneObject* FindObject(std::string_view name);

}  // namespace engine

template <class T>
T* engine::Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
