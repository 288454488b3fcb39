/*
 * Moves a component in and out of the engine's live list as it is enabled and disabled, and
 * forwards its routines and delayed calls to the scheduler, with the component itself as the key.
 * The engine is looked up through Engine::current() on each call, and without one the scheduler
 * work is skipped.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace engine {

// A copy carries the settings, not the life: no owner, not yet created or started.
Component::Component(const Component& o) : Object(o), enabled_(o.enabled_) {}

Component::~Component() {
    if (Engine* e = Engine::current()) {
        e->scheduler().StopAll(this);
        e->scheduler().CancelInvoke(this, 0, true);
        // The live list holds plain pointers, so this slot must be emptied before the memory goes.
        // UINT32_MAX means there is no slot.
        if (liveIndex_ != UINT32_MAX) e->ComponentLeftLive(this);
    }
}

Transform& Component::transform() const { return owner_->transform(); }

const TypeInfo& Component::type() const {
    // Fallback for classes that do not override type(); built once and shared by them.
    static TypeInfo anonymous = [] {
        TypeInfo t;
        t.name = "Component";
        return t;
    }();
    return anonymous;
}

bool Component::isActiveAndEnabled() const { return owner_ && enabled_ && !removed_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Here only the flag changes: without an active owner the component is not live, so no
    // callback is due.
    if (!owner_ || removed_ || !owner_->activeInHierarchy()) return;
    Engine* e = Engine::current();
    if (enabled) {
        // The flag and the list are updated before the callback, so OnEnable may itself disable
        // the component again.
        live_ = true;
        if (e) e->ComponentWentLive(this);
        OnEnable();
    } else {
        live_ = false;
        if (e) e->ComponentLeftLive(this);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(std::string_view name, Routine r) {
    Engine* e = Engine::current();
    // enabled_ is not checked: a disabled component on an active object can still start a routine.
    if (!e || !owner_ || !owner_->activeInHierarchy()) {
        // Like the engines players know: a routine cannot start on an inactive object.
        Log::Warn("routine not started: %s is inactive", owner_ ? owner_->name().c_str() : "(no object)");
        return {};
    }
    return e->scheduler().Start(this, RoutineScheduler::NameId(name), r.Release());
}

void Component::StopRoutine(RoutineHandle h) {
    if (Engine* e = Engine::current()) e->scheduler().Stop(h);
}

void Component::StopRoutine(std::string_view name) {
    if (Engine* e = Engine::current()) e->scheduler().StopNamed(this, RoutineScheduler::NameId(name));
}

void Component::StopAllRoutines() {
    if (Engine* e = Engine::current()) e->scheduler().StopAll(this);
}

// A single call is a repeating one with the period -1.
void Component::Invoke(std::string_view method, float delay) { InvokeRepeating(method, delay, -1.f); }

void Component::InvokeRepeating(std::string_view method, float delay, float period) {
    Engine* e = Engine::current();
    if (!e) return;
    const MethodInfo* m = type().FindMethod(method);
    if (!m) {
        Log::Error("Invoke: %s has no method %.*s", type().name.c_str(), static_cast<int>(method.size()),
                   method.data());
        return;
    }
    e->scheduler().Invoke(this, m, RoutineScheduler::NameId(method), delay, period);
}

void Component::CancelInvoke() {
    // The 0 and true select every pending call of this component; the overload below passes a name
    // id and false.
    if (Engine* e = Engine::current()) e->scheduler().CancelInvoke(this, 0, true);
}

void Component::CancelInvoke(std::string_view method) {
    if (Engine* e = Engine::current()) e->scheduler().CancelInvoke(this, RoutineScheduler::NameId(method), false);
}

bool Component::IsInvoking() const {
    Engine* e = Engine::current();
    return e && e->scheduler().IsInvoking(this, 0, true);
}

bool Component::IsInvoking(std::string_view method) const {
    Engine* e = Engine::current();
    return e && e->scheduler().IsInvoking(this, RoutineScheduler::NameId(method), false);
}

}  // namespace engine
