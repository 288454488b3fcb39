#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

uint32_t LifeSerialOf(const SceneObject* obj);  // defined with SceneObject

// Checked weak reference. Reads empty once the target is destroyed or its scene unloaded.
// A life handle (Handle::Life) also reads empty once the target's object starts a new life,
// which is what a pooled object does each time it is parked or handed out.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    explicit Handle(T* target) { Reset(target); }
    static Handle Life(T* target) {
        Handle h(target);
        if (target) {
            h.life_ = LifeSerialOf(static_cast<const Object*>(target)->lifeOwner());
            h.checkLife_ = true;
        }
        return h;
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& o) : index_(o.index_), generation_(o.generation_), life_(o.life_), checkLife_(o.checkLife_) {}

    void Reset(T* target = nullptr) {
        checkLife_ = false;
        life_ = 0;
        if (!target) {
            index_ = UINT32_MAX;
            generation_ = 0;
            return;
        }
        const Object* o = static_cast<const Object*>(target);
        index_ = o->slotIndex();
        generation_ = o->slotGeneration();
    }
    T* Get() const {
        Object* o = ObjectSlots::Lookup(index_, generation_);
        if (!o) return nullptr;
        if (checkLife_ && LifeSerialOf(o->lifeOwner()) != life_) return nullptr;
        return static_cast<T*>(o);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsLifeHandle() const { return checkLife_; }
    // Same target regardless of whether it is still alive.
    bool SameTarget(const Handle& o) const { return index_ == o.index_ && generation_ == o.generation_; }
    bool Is(const T* p) const { return p && Get() == p; }
    bool operator==(const Handle& o) const { return SameTarget(o) && life_ == o.life_; }

private:
    template <class U>
    friend class Handle;
    uint32_t index_ = UINT32_MAX;
    uint32_t generation_ = 0;
    uint32_t life_ = 0;
    bool checkLife_ = false;
};

template <class T>
Handle<T> MakeHandle(T* p) {
    return Handle<T>(p);
}
template <class T>
Handle<T> LifeHandle(T* p) {
    return Handle<T>::Life(p);
}

}  // namespace engine
