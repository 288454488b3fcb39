/*
 * Carries a scene object through its life: attaching components, switching activity, cloning,
 * changing scene and teardown. Activity changes funnel into ApplyActive, which compares the wanted
 * state with activeInHierarchy_, runs component callbacks and descends through the transform's
 * children. Each component's created_, awoken_, live_ and removed_ flags are set before the
 * matching callback, so code re-entered from a callback does not run it twice. Instantiate builds
 * the copy in a scene that is not live, moves it to its target, and only then runs OnCreate, Awake
 * and OnEnable. Destroy and RemoveComponent merely queue work with the Engine.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace engine {

// Null reports 0, which is also the serial of an object that was never bumped, so 0 alone does not
// mean "no object".
uint32_t LifeSerialOf(const SceneObject* obj) {
    return obj ? obj->lifeSerial() : 0;
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::scene_live() const {
    return scene_ && scene_->isLive();
}

void SceneObject::SetLayer(int layer) {
    // An out-of-range layer is replaced, not rejected: SetLayer(-1) on an object in layer 3 moves
    // it to layer 0 and notifies the engine.
    if (layer < 0 || layer >= Layers::kCount) layer = 0;
    if (layer == layer_) return;
    layer_ = layer;
    if (Engine* e = Engine::current()) e->NotifyLayerChanged(*this);
}

// Takes ownership of a non-null component. In a live scene the callbacks that apply run before
// this returns; otherwise they wait for RunCreateCallbacks or ApplyActive.
Component* SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    if (scene_live() && !destroying_) {
        raw->created_ = true;
        raw->OnCreate();
        if (activeInHierarchy_ && !raw->removed_) {
            // The component is already in components_, so an OnCreate that switches the object on
            // has let ApplyActive wake it. Each flag is therefore tested again here.
            if (!raw->awoken_) {
                raw->awoken_ = true;
                raw->Awake();
            }
            if (raw->enabled_ && !raw->live_ && activeInHierarchy_) {
                raw->live_ = true;
                Engine::Get().ComponentWentLive(raw);
                raw->OnEnable();
            }
        }
    }
    return raw;
}

// A null, foreign or already removed component is ignored, and without a running engine the call
// does nothing.
void SceneObject::RemoveComponent(Component* c) {
    if (!c || c->owner_ != this || c->removed_) return;
    if (Engine* e = Engine::current()) e->QueueRemove(c);
}

// Only the object's own flag is set directly. Under an inactive parent the effective state stays
// false, so no callback runs until the parent becomes active.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    OnHierarchyActiveChanged(was);
}

void SceneObject::OnHierarchyActiveChanged(bool /*wasActiveInHierarchy*/) {
    Transform* p = transform_.parent();
    // A root has no parent to ask, so the scene's live state stands in for it; a root in a scene
    // that is not live stays inactive.
    bool parentActive = p ? p->gameObject().activeInHierarchy_ : scene_live();
    bool now = activeSelf_ && parentActive && !destroying_;
    ApplyActive(now);
}

void SceneObject::ApplyActive(bool now) {
    if (now == activeInHierarchy_) {
        // Children may still differ (a reparent under a differently active parent).
        for (size_t i = 0; i < transform_.children_.size(); ++i) {
            SceneObject& ch = transform_.children_[i]->gameObject();
            bool want = ch.activeSelf_ && now && !ch.destroying_;
            if (want != ch.activeInHierarchy_) ch.ApplyActive(want);
        }
        return;
    }
    // Stored before any callback, so a nested SetActive compares against the new state and the
    // loops below can notice that it changed.
    activeInHierarchy_ = now;
    Engine* e = Engine::current();
    if (now) {
        // Callbacks may attach components and reallocate the vector, hence the index and the raw
        // pointer instead of iterators. The loop ends early if a callback deactivates the object.
        for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
            Component* c = components_[i].get();
            if (c->removed_) continue;
            if (!c->created_) {
                c->created_ = true;
                c->OnCreate();
            }
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->live_ && activeInHierarchy_) {
                c->live_ = true;
                if (e) e->ComponentWentLive(c);
                c->OnEnable();
            }
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (e) {
                // Routines stop even for a component that is disabled and so not live. Delayed
                // invokes are not cancelled here.
                e->scheduler().StopAll(c);
            }
            if (c->live_) {
                c->live_ = false;
                if (e) e->ComponentLeftLive(c);
                c->OnDisable();
            }
        }
    }
    for (size_t i = 0; i < transform_.children_.size(); ++i) {
        SceneObject& ch = transform_.children_[i]->gameObject();
        // Reads activeInHierarchy_ instead of `now`, because a callback above may have flipped the
        // state again.
        ch.ApplyActive(ch.activeSelf_ && activeInHierarchy_ && !ch.destroying_);
    }
}

// Covers inactive objects too, parents before children. Components already created are skipped, so
// repeated calls are harmless to them.
void SceneObject::RunCreateCallbacks() {
    if (!scene_live()) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->created_ && !c->removed_) {
            c->created_ = true;
            c->OnCreate();
        }
    }
    for (size_t i = 0; i < transform_.children_.size(); ++i)
        transform_.children_[i]->gameObject().RunCreateCallbacks();
}

// Hands ownership of the subtree to the target scene. Parent links are kept and activity is not
// recomputed; Instantiate does that afterwards with RefreshActiveState.
void SceneObject::MoveToScene(Scene* target) {
    if (!target || target == scene_) return;
    // The whole subtree moves with its root's ownership.
    std::vector<SceneObject*> subtree;
    subtree.push_back(this);
    // The list grows while it is walked, so it is indexed. Parents always come before their
    // children.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* ch : subtree[i]->transform_.children_)
            subtree.push_back(&ch->gameObject());
    bool isRoot = transform_.parent() == nullptr;
    if (isRoot && scene_) {
        auto& r = scene_->rootsMutable();
        r.erase(std::remove(r.begin(), r.end(), &transform_), r.end());
    }
    for (SceneObject* o : subtree) {
        // Release is asked of the old scene, so scene_ may only be overwritten after it.
        std::unique_ptr<SceneObject> owned = o->scene_ ? o->scene_->Release(o) : nullptr;
        if (owned) target->Adopt(std::move(owned));
        o->scene_ = target;
    }
    if (isRoot) target->rootsMutable().push_back(&transform_);
}

// Makes isDestroying() true for the whole subtree, which turns further Destroy calls on it into
// no-ops. Callbacks and activity are untouched.
void SceneObject::MarkDestroying() {
    pendingDestroy_ = true;
    for (Transform* ch : transform_.children_)
        ch->gameObject().MarkDestroying();
}

void SceneObject::DestroySubtreeNow() {
    // Deactivate first so OnDisable runs, then OnDestroy for everything that was created.
    bool wasLive = scene_live();
    // Must precede ApplyActive: from here on a callback can neither reactivate this object nor
    // have a newly attached component created on it.
    destroying_ = true;
    ApplyActive(false);
    Engine* e = Engine::current();
    std::vector<SceneObject*> subtree;
    subtree.push_back(this);
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* ch : subtree[i]->transform_.children_)
            subtree.push_back(&ch->gameObject());
    // OnDestroy runs across the entire subtree before anything is freed, so a component can still
    // reach its neighbours. Components that never got OnCreate get no OnDestroy.
    if (wasLive)
        for (SceneObject* o : subtree)
            for (auto& c : o->components_)
                if (c->created_ && !c->removed_) {
                    // Set first, so GetComponent no longer finds the component during its own
                    // OnDestroy.
                    c->removed_ = true;
                    c->OnDestroy();
                }
    for (SceneObject* o : subtree) {
        if (e) e->NotifyDestroyed(*o);
        for (auto& c : o->components_) {
            if (e) {
                // OnDestroy may have started routines or invokes. They are matched by raw address,
                // so they have to go before the memory is released.
                e->scheduler().StopAll(c.get());
                e->scheduler().CancelInvoke(c.get(), 0, true);
            }
        }
    }
    // Detach from the parent or the scene's roots, then free the subtree, leaves first.
    Scene* sc = scene_;
    auto& sib = transform_.siblings();
    sib.erase(std::remove(sib.begin(), sib.end(), &transform_), sib.end());
    transform_.parent_ = nullptr;
    transform_.Invalidate();
    // Parents come first in the list, so counting down frees children first: three entries are
    // visited as 2, 1, 0.
    for (size_t i = subtree.size(); i-- > 0;) {
        SceneObject* o = subtree[i];
        // The children are already freed, so their pointers are dropped before this object goes.
        o->transform_.children_.clear();
        std::unique_ptr<SceneObject> owned = sc ? o->scene_->Release(o) : nullptr;
        owned.reset();
    }
}

// ---- free functions ----

SceneObject* CreateObject(std::string_view name, Transform* parent) {
    Engine& e = Engine::Get();
    // A parent decides the scene; the active scene is used only when there is no parent.
    Scene* scene = parent ? parent->gameObject().scene() : e.scenes().activeScene();
    if (!scene) return nullptr;
    return scene->CreateObject(name, parent);
}

namespace {
// Copies depth first, noting each original and its copy in `map` and each new object in `made`,
// which CloneObject needs to redirect references.
SceneObject* CloneTree(const SceneObject& src, Scene& scene, Transform* parent, RemapTable& map,
                       std::vector<SceneObject*>& made) {
    // The holding scene is not live, so nothing here runs a callback.
    SceneObject* copy = scene.CreateObject(src.name(), parent);
    copy->SetActive(src.activeSelf());
    copy->SetTag(src.tag());
    copy->SetLayer(src.layer());
    const Transform& st = src.transform();
    Transform& ct = copy->transform();
    ct.SetLocalPosition(st.localPosition());
    ct.SetLocalEulerZ(st.localEulerZ());
    ct.SetLocalScale(st.localScale());
    map.map[&src] = copy;
    made.push_back(copy);
    for (auto& c : src.components()) {
        if (c->isRemoved()) continue;
        const TypeInfo& ti = c->type();
        // An unregistered component is logged and left out, and the rest of the tree is still
        // copied.
        if (!ti.clone) {
            Log::Error("cannot copy component %s on %s (type not registered)", ti.name.c_str(),
                       src.name().c_str());
            continue;
        }
        std::unique_ptr<Component> cc = ti.clone(*c);
        // The address has to be recorded before the move below empties cc.
        map.map[c.get()] = cc.get();
        copy->AddComponent(std::move(cc));
    }
    for (Transform* ch : st.children())
        CloneTree(ch->gameObject(), scene, &ct, map, made);
    return copy;
}
}  // namespace

SceneObject* CloneObject(const SceneObject& original, Scene& scene, Transform* parent) {
    RemapTable map;
    std::vector<SceneObject*> made;
    Scene holding("(instantiating)", false);
    // Remapping waits for the whole tree, since a component may refer to an object cloned after
    // it. Fields of base types are covered by following t->base.
    SceneObject* root = CloneTree(original, holding, nullptr, map, made);
    // References inside the copied tree point at the copies, as users of templates expect.
    for (SceneObject* o : made)
        for (auto& c : o->components())
            for (const TypeInfo* t = &c->type(); t; t = t->base)
                for (auto& f : t->fields)
                    if (f.remap) f.remap(*c, map);
    // Every OnCreate of the tree runs before any Awake or OnEnable.
    bool active = root->activeSelf();
    // Held inactive through the move, so joining a live scene does not wake the copy. The flag is
    // restored raw, leaving activation to the caller.
    root->SetActiveSelfRaw(false);
    if (parent && parent->gameObject().scene() == &scene)
        root->transform().SetParent(parent, false);
    else
        root->MoveToScene(&scene);
    root->SetActiveSelfRaw(active);
    return root;
}

namespace {
SceneObject* InstantiateAt(const SceneObject& original, Transform* parent, const Vec3* position) {
    Engine& e = Engine::Get();
    Scene* scene = parent ? parent->gameObject().scene() : e.scenes().activeScene();
    if (!scene) return nullptr;
    SceneObject* root = CloneObject(original, *scene, parent);
    root->SetName(original.name() + "(Clone)");
    // Placed before anything wakes up, so bodies and queries see the copy where it belongs.
    if (position) root->transform().SetPosition(*position);
    bool active = root->activeSelf();
    // Keeps the root inactive while OnCreate runs over the whole tree; RefreshActiveState then
    // brings Awake and OnEnable.
    root->SetActiveSelfRaw(false);
    root->RunCreateCallbacks();
    root->SetActiveSelfRaw(active);
    root->RefreshActiveState();
    return root;
}
}  // namespace

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    return InstantiateAt(original, parent, nullptr);
}

SceneObject* Instantiate(const SceneObject& original, Vec3 position, Transform* parent) {
    return InstantiateAt(original, parent, &position);
}

void Destroy(SceneObject* obj, float delay) {
    if (!obj || obj->isDestroying()) return;
    if (Engine* e = Engine::current()) e->QueueDestroy(obj, delay);
}

void Destroy(Component* c) {
    if (c && c->hasOwner()) c->gameObject().RemoveComponent(c);
}

void DontDestroyOnLoad(SceneObject* obj) {
    Engine* e = Engine::current();
    if (!obj || !e) return;
    // The whole hierarchy moves, so calling this on a nested object also takes its ancestors and
    // their other children along.
    SceneObject* root = &obj->transform().root()->gameObject();
    root->MoveToScene(e->scenes().persistentScene());
}

SceneObject* FindObject(std::string_view name) {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    // The active scene is asked first, so its match wins over one in the persistent scene.
    for (Scene* s : {e->scenes().activeScene(), e->scenes().persistentScene()})
        if (s)
            if (SceneObject* o = s->FindByName(name); o && o->activeInHierarchy()) return o;
    return nullptr;
}

}  // namespace engine
