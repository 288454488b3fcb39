#pragma once
#include <string>

#include "engine/core/handle.h"

namespace engine {

class SceneObject;

// A call written in a panel's data: a method registered on a component of `target` (LW_REGISTER's
// t.Method), or "SetActive" on the object itself with `boolArg`. Copied with its event when a
// template is instantiated, the target following into the copy.
struct PersistentCall {
    Handle<SceneObject> target;
    std::string method;
    std::string component;  // optional: the component type that has the method
    bool boolArg = false;

    // False when the target is gone or has no such method (logged).
    bool Call() const;
};

}  // namespace engine
