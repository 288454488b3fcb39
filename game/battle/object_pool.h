#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/resources/templates.h"

class PoolMember;

// Parks short-lived objects (defenders, enemies, projectiles, effects, pickups) instead of
// destroying them, keyed by the name of their template. One per battle scene.
//
// GetObject hands out an active instance; the caller positions it, and each pooled kind resets
// itself when enabled. PushObject parks it: inactive, under the holder "N(Clone)Pool".
class ObjectPool : public engine::Component {
    LW_COMPONENT(ObjectPool)
public:
    static ObjectPool* Instance() { return instance_.Get(); }

    ObjectPool() = default;
    // A copied pool starts empty: parked objects belong to the original.
    ObjectPool(const ObjectPool& o) : engine::Component(o) {}

    // An active instance of `tmpl` (reused or new), or nullptr when there is no template.
    engine::SceneObject* GetObject(const engine::SceneObject* tmpl);
    engine::SceneObject* GetObject(const engine::TemplateRef& tmpl);
    engine::SceneObject* GetObject(std::string_view templateName);
    // Parks `obj`: queued under its template name, moved under its holder, deactivated, its
    // routines and delayed calls stopped. An object that is already parked is left alone.
    void PushObject(engine::SceneObject* obj);
    // Parks `obj` in the scene's pool, or only switches it off where there is no pool (a
    // board built without one, a scene on its way out).
    static void Return(engine::SceneObject* obj);
    // Moves `obj` under the holder named after it (made when missing), keeping its world position.
    void SetParentOfObject(engine::SceneObject* obj);

    // Makes every kind handed out so far ready for `factor` times the most that were ever out
    // at once, so a busier stretch later takes parked instances instead of making new ones
    // (a loading screen's work, or a benchmark's warm-up).
    void Reserve(float factor);

    // Diagnostics and tests.
    int ParkedCount(std::string_view templateName) const;
    int InstancesMade() const { return instancesMade_; }
    static bool IsParked(const engine::SceneObject* obj);

    void OnCreate() override;
    void OnDestroy() override;

private:
    struct Entry {
        engine::Handle<engine::SceneObject> obj;
        uint32_t ticket = 0;
    };
    // First-in-first-out ring over a vector, so steady-state parking never allocates.
    struct Queue {
        std::string key;           // template name N
        std::string instanceName;  // N + "(Clone)"
        engine::Handle<engine::SceneObject> holder;
        engine::Handle<engine::SceneObject> tmpl;  // the template first seen under this key
        bool reportedClash = false;
        int made = 0;  // instances of this kind; the most that were ever out at once
        std::vector<Entry> ring;
        size_t head = 0, count = 0;
        void Push(Entry e);
        bool Pop(Entry& out);
    };

    Queue& QueueFor(const std::string& key);
    Queue* FindQueue(const std::string& key);
    engine::SceneObject* HandOut(Queue& q, const engine::SceneObject* tmpl);
    engine::SceneObject* HolderFor(Queue& q);
    engine::SceneObject* FindOrMakeHolder(const std::string& holderName);
    void Park(engine::SceneObject* obj, Queue& q, PoolMember* member);

    static engine::Handle<ObjectPool> instance_;
    std::unordered_map<std::string, std::unique_ptr<Queue>> queues_;
    std::string scratch_;  // reused for keys derived from names
    int instancesMade_ = 0;
};
