#pragma once
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

// Position, z rotation and scale of a scene object, and its place in the hierarchy.
// World values are composed from the parents when first asked for and kept until this
// transform or one above it changes (a change marks the subtree below it).
class Transform {
public:
    explicit Transform(SceneObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPos_; }
    void SetLocalPosition(Vec3 p) {
        localPos_ = p;
        Invalidate();
    }
    float localEulerZ() const { return localRotZ_; }
    void SetLocalEulerZ(float degrees) {
        localRotZ_ = degrees;
        Invalidate();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Invalidate();
    }

    Vec3 position() const {
        Refresh();
        return worldPos_;
    }
    void SetPosition(Vec3 world);
    float eulerZ() const {
        Refresh();
        return worldRotZ_;
    }
    void SetEulerZ(float degrees);
    Vec3 lossyScale() const {
        Refresh();
        return worldScale_;
    }
    void Translate(Vec3 delta) { SetPosition(position() + delta); }
    // World directions of the local axes.
    Vec2 right() const;
    Vec2 up() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world position, rotation and scale; otherwise the local ones.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // nullptr when out of range
    // A direct child by name, or a path "a/b/c" below this transform.
    Transform* Find(std::string_view path) const;
    const std::vector<Transform*>& children() const { return children_; }
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    Transform* root();

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class SceneObject;
    friend class Scene;
    std::vector<Transform*>& siblings() const;
    // A clean transform has clean parents, so a dirty one has only dirty children.
    void Invalidate() {
        if (!dirty_) InvalidateSubtree();
    }
    void InvalidateSubtree();
    void Refresh() const {
        if (dirty_) Recompute();
    }
    void Recompute() const;
    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPos_{};
    float localRotZ_ = 0;
    Vec3 localScale_{1, 1, 1};
    mutable bool dirty_ = true;
    mutable Vec3 worldPos_{};
    mutable float worldRotZ_ = 0;
    mutable Vec3 worldScale_{1, 1, 1};
};

}  // namespace engine
