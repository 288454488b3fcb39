#pragma once
#include "engine/core/fields.h"
#include "engine/ui/event.h"

namespace engine {

// Reads the calls an event makes from data:
//   "onClick": [ {"target": "Panel", "method": "SetActive", "bool": false},
//                {"target": "/Managers/Menu", "method": "StartGame", "component": "HomeMenuManager"} ]
// A target path is inside the template ("" is its root) or, starting with '/', from a scene root.
bool ReadPersistentCalls(const Value& v, std::vector<PersistentCall>& out, ReadContext& ctx);
void RemapPersistentCalls(std::vector<PersistentCall>& calls, const RemapTable& m);

template <class... Args>
struct FieldTraits<Event<Args...>> {
    static constexpr bool kHoldsReferences = true;
    static bool Read(const Value& v, Event<Args...>& out, ReadContext& ctx) {
        return ReadPersistentCalls(v, out.persistentCalls(), ctx);
    }
    static void Remap(Event<Args...>& e, const RemapTable& m) {
        RemapPersistentCalls(e.persistentCalls(), m);
    }
};

}  // namespace engine
