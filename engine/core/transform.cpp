/*
 * Derives world position, z rotation and scale from parent-relative values on demand, and edits
 * the lists that form the hierarchy. Setters store local values and mark the subtree dirty; the
 * next world read reaches Recompute, which refreshes the parent before combining its cached values
 * with the local ones. World setters go the other way, converting through the parent's current
 * world values. Sibling order lives in the parent's child list or, for a root, in the scene's root
 * list, and siblings() picks between them.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {
// Counterclockwise for positive degrees: (1, 0) turned by 90 gives about (0, 1). The zero case
// skips the trigonometry and returns the input exactly.
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 scaled = Vec3::Scale(local, lossyScale());
    Vec2 r = Rotate(scaled.xy(), eulerZ());
    Vec3 p = position();
    return {p.x + r.x, p.y + r.y, p.z + scaled.z};
}

// Undoes TransformPoint in reverse order: subtract the position, turn back, then divide by the
// scale. With this transform at (10, 0), turned 90 and scaled by 2, world (10, 4) gives offset (0,
// 4), then (4, 0), then local (2, 0).
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = position();
    Vec2 d = Rotate(Vec2{world.x - p.x, world.y - p.y}, -eulerZ());
    Vec3 s = lossyScale();
    // A scale axis of about zero has no inverse, so it divides by 1 and yields a finite offset
    // that does not map back to the same world point.
    auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1.f : v; };
    return {d.x / safe(s.x), d.y / safe(s.y), (world.z - p.z) / safe(s.z)};
}

void Transform::InvalidateSubtree() {
    dirty_ = true;
    for (Transform* c : children_)
        c->Invalidate();
}

// Const because it writes only the mutable cache. The parent must be refreshed first, since its
// world fields are read directly here. A parent at x 5 with scale 2 puts a child with local x 3 at
// world x 11. Angles are added without wrapping, so 350 plus 20 is kept as 370.
void Transform::Recompute() const {
    if (parent_) {
        parent_->Refresh();
        worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
        worldRotZ_ = parent_->worldRotZ_ + localRotZ_;
        worldPos_ = parent_->TransformPoint(localPos_);
    } else {
        worldScale_ = localScale_;
        worldRotZ_ = localRotZ_;
        worldPos_ = localPos_;
    }
    dirty_ = false;
}

void Transform::SetPosition(Vec3 world) {
    localPos_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Invalidate();
}

void Transform::SetEulerZ(float degrees) {
    localRotZ_ = parent_ ? degrees - parent_->eulerZ() : degrees;
    Invalidate();
}

Vec2 Transform::right() const {
    return Rotate({1, 0}, eulerZ());
}
Vec2 Transform::up() const {
    return Rotate({0, 1}, eulerZ());
}

// The answer depends on parent_ and on the owner's scene, so a caller that changes either must
// take itself out of the old list first.
std::vector<Transform*>& Transform::siblings() const {
    if (parent_) return parent_->children_;
    return owner_->scene()->rootsMutable();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // World values and the active state must be read before relinking; afterwards they would be
    // computed from the new parent.
    Vec3 wp = position();
    float wr = eulerZ();
    Vec3 ws = lossyScale();
    bool wasActive = owner_->activeInHierarchy();

    auto& old = siblings();
    old.erase(std::remove(old.begin(), old.end(), this), old.end());
    parent_ = newParent;
    // Only a new parent can pull the object into another scene; when detached to a root it joins
    // the root list of the scene it is already in.
    if (newParent && newParent->owner_->scene() != owner_->scene())
        owner_->MoveToScene(newParent->owner_->scene());
    siblings().push_back(this);
    Invalidate();

    if (worldPositionStays) {
        SetPosition(wp);
        SetEulerZ(wr);
        // Local scale is the old world scale divided by the new parent's: world 6 under a parent
        // of scale 2 becomes local 3.
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1.f : v; };
        localScale_ = {ws.x / safe(ps.x), ws.y / safe(ps.y), ws.z / safe(ps.z)};
        Invalidate();
    }
    owner_->OnHierarchyActiveChanged(wasActive);
    if (Engine* e = Engine::current()) e->NotifyParentChanged(*owner_);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index];
}

// Takes the first child with a matching name at each level and never backtracks: if two children
// are called "a" and only the second holds "b", "a/b" finds nothing. An empty path gives nullptr,
// and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    auto& s = siblings();
    auto it = std::find(s.begin(), s.end(), this);
    return it == s.end() ? 0 : static_cast<int>(it - s.begin());
}

// The index counts positions after this transform has been removed: moving A to 2 in [A, B, C]
// leaves [B, C], then gives [B, C, A]. World values do not depend on sibling order, so nothing is
// invalidated.
void Transform::SetSiblingIndex(int index) {
    auto& s = siblings();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(siblings().size()));
}

}  // namespace engine
