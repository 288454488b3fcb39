/*
 * Reads the calls that an event makes from data, and remaps their targets through a table. Method,
 * component and argument are filled in at once, while each target handle is set by a setter
 * deferred to the read context.
 */
#include "engine/ui/event_fields.h"

#include "engine/core/scene_object.h"

namespace engine {

bool ReadPersistentCalls(const Value& v, std::vector<PersistentCall>& out, ReadContext& ctx) {
    if (v.IsNull()) {
        out.clear();
        return true;
    }
    if (!v.IsArray() && !v.IsObject()) return false;
    // A single object is read as a list of one call.
    const size_t n = v.IsArray() ? v.size() : 1;
    // Sized first: the deferred setters below keep pointers into the list.
    out.clear();
    out.resize(n);
    bool ok = true;
    for (size_t i = 0; i < n; ++i) {
        const Value& c = v.IsArray() ? v[i] : v;
        PersistentCall& call = out[i];
        if (!c.IsObject() || !c["method"].IsString()) {
            // A bad entry leaves an empty call in its slot and the rest are still read; only the
            // result reports it.
            ok = false;
            continue;
        }
        call.method = c["method"].AsString();
        call.component = c["component"].AsString();
        call.boolArg = c["bool"].AsBool(false);
        const Value& target = c["target"];
        if (target.IsString()) {
            Handle<SceneObject>* h = &call.target;
            ctx.Defer(target.AsString(), [h](SceneObject* o) { h->Reset(o); });
        } else {
            ok = false;
        }
    }
    return ok;
}

void RemapPersistentCalls(std::vector<PersistentCall>& calls, const RemapTable& m) {
    for (auto& c : calls)
        FieldTraits<Handle<SceneObject>>::Remap(c.target, m);
}

}  // namespace engine
