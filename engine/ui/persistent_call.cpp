/*
 * Runs a call described by data: SetActive without a component name goes to the target object
 * itself, anything else to the first live component whose registered type has the method.
 */
#include "engine/ui/persistent_call.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace engine {

bool PersistentCall::Call() const {
    SceneObject* o = target.Get();
    if (!o) return false;
    if (method == "SetActive" && component.empty()) {
        o->SetActive(boolArg);
        return true;
    }
    // Components may be added or removed by the called method: walk by index.
    const auto& comps = o->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c || c->isRemoved()) continue;
        const TypeInfo& ti = c->type();
        // An empty name accepts every type.
        if (!component.empty() && ti.name != component) continue;
        if (const MethodInfo* m = ti.FindMethod(method)) {
            // Nothing of c is used after the call, which may have removed it.
            m->call(*c);
            return true;
        }
    }
    Log::Warn("event: %s has no method %s", o->name().c_str(), method.c_str());
    return false;
}

}  // namespace engine
