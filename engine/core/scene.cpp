/*
 * Holds a scene's objects and its list of root transforms, and creates, finds, transfers and
 * destroys them. Ownership sits in objects_, while roots_ only points into it. Each object stores
 * its index in objects_, which Adopt sets and Release relies on and repairs.
 */
#include "engine/core/scene.h"

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace engine {

Scene::~Scene() { DestroyAll(); }

void Scene::GoLive() {
    live_ = true;
    // A snapshot, held by handles: callbacks may move roots away (DontDestroyOnLoad) or destroy them.
    std::vector<Handle<SceneObject>> roots;
    roots.reserve(roots_.size());
    for (Transform* r : roots_) roots.emplace_back(&r->gameObject());
    for (auto& h : roots)
        if (SceneObject* o = h.Get()) o->RunCreateCallbacks();
    // A second pass, so the creation callbacks of all surviving roots have run before any root is
    // activated here.
    for (auto& h : roots)
        if (SceneObject* o = h.Get()) o->RefreshActiveState();
}

SceneObject* Scene::CreateObject(std::string_view name, Transform* parent) {
    // A parent from another scene is dropped and the object becomes a root here.
    if (parent && parent->gameObject().scene() != this) parent = nullptr;
    auto obj = std::make_unique<SceneObject>(std::string(name));
    SceneObject* raw = obj.get();
    raw->scene_ = this;
    Adopt(std::move(obj));
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
    } else {
        roots_.push_back(&raw->transform_);
    }
    raw->RefreshActiveState();
    return raw;
}

SceneObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Transform* r : roots_)
        if (r->gameObject().name() == first) {
            if (slash == std::string_view::npos) return &r->gameObject();
            // If the rest of the path isn't under this root, the search goes on to later roots of
            // the same name.
            Transform* t = r->Find(path.substr(slash + 1));
            if (t) return &t->gameObject();
        }
    return nullptr;
}

SceneObject* Scene::FindByName(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name() == name && !o->isDestroying()) return o.get();
    return nullptr;
}

void Scene::DestroyAll() {
    // The list is read afresh each round, since destroying a root can change it.
    while (!roots_.empty()) {
        Transform* r = roots_.back();
        r->gameObject().DestroySubtreeNow();
        if (!roots_.empty() && roots_.back() == r) roots_.pop_back();  // never loop on a stuck root
    }
    objects_.clear();
}

void Scene::Adopt(std::unique_ptr<SceneObject> obj) {
    obj->scene_ = this;
    obj->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(obj));
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject* obj) {
    size_t i = obj->sceneIndex_;
    // An object not stored at its recorded index here is not ours to give away.
    if (i >= objects_.size() || objects_[i].get() != obj) return nullptr;
    std::unique_ptr<SceneObject> out = std::move(objects_[i]);
    // The last object fills the gap, so removal is quick but order changes: releasing A from A, B,
    // C leaves C, B with C at index 0. roots_ is left to the caller.
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->sceneIndex_ = i;
    }
    objects_.pop_back();
    return out;
}

}  // namespace engine
