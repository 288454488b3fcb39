#pragma once
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Transform;
class TypeInfo;
class Collider2D;
struct Collision2D;
struct PointerEventData;

// Base of every behaviour. Override only what is needed; the engine calls:
//   OnCreate   once, when the object is instantiated or the component added (even inactive)
//   Awake      once, the first time the object is active
//   OnEnable / OnDisable  each time the component becomes live or stops being live
//   Start      once, before its first FixedUpdate or Update
//   FixedUpdate each physics step, Update and LateUpdate each frame
//   OnDestroy  when it is destroyed; OnApplicationQuit when the program ends
// Inactive objects and disabled components get no callbacks.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& o);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool hasOwner() const { return owner_ != nullptr; }
    const SceneObject* lifeOwner() const override { return owner_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isRemoved() const { return removed_; }

    virtual const TypeInfo& type() const;

    virtual void OnCreate() {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}

    // Pointer events, for interface widgets and for world objects with colliders alike.
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    // True when this component wants pointer events; lets the event system skip the rest.
    virtual bool HandlesPointer() const { return false; }

    RoutineHandle StartRoutine(Routine r) { return StartRoutine({}, std::move(r)); }
    RoutineHandle StartRoutine(std::string_view name, Routine r);
    void StopRoutine(RoutineHandle h);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    // Calls the registered method `name` after `delay` seconds of game time.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    template <class T>
    T* GetComponent() const;

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable called and not yet OnDisable
    bool removed_ = false;
    bool startQueued_ = false;
    uint32_t liveIndex_ = UINT32_MAX;
};

}  // namespace engine

// GetComponent<T> is defined at the end of scene_object.h, where SceneObject is complete.
#include "engine/core/scene_object.h"
