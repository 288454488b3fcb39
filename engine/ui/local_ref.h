#pragma once
#include "engine/core/handle.h"

namespace engine {

// A cached reference to something on the component's own object or near it. Copies start
// empty, so an instantiated copy never keeps pointing into the original.
template <class T>
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(const LocalRef&) {}
    LocalRef& operator=(const LocalRef&) {
        h_.Reset();
        return *this;
    }
    T* Get() const { return h_.Get(); }
    void Reset(T* p = nullptr) { h_.Reset(p); }
    explicit operator bool() const { return h_.Get() != nullptr; }

private:
    Handle<T> h_;
};

}  // namespace engine
