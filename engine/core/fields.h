/*
 * Turns template values into typed C++ fields through a FieldTraits specialisation for each
 * supported type. Read converts a Value and returns false when it does not fit. A path to another
 * object cannot be resolved while the tree is still being read, so handle fields leave a setter in
 * the ReadContext to be run later. kHoldsReferences marks the types that carry handles; for those,
 * Remap points the handles at the copies after a tree is cloned.
 */
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/value.h"

namespace engine {

class SceneObject;
class Transform;

// While a template or scene is read, references to other objects are collected here and
// set once the whole tree exists. Paths are relative to the template's root ("" is the root
// itself) or, in a scene, start at a root object ("Canvas/Panel/Button").
struct ReadContext {
    struct Deferred {
        // The setter may be given null; the one for handles then leaves the handle empty.
        std::string path;
        std::function<void(SceneObject*)> set;
    };
    std::vector<Deferred> deferred;
    std::string where;  // for messages
    void Defer(std::string path, std::function<void(SceneObject*)> set) {
        deferred.push_back({std::move(path), std::move(set)});
    }
};

// Maps originals to their copies while an object tree is cloned.
struct RemapTable {
    std::unordered_map<const Object*, Object*> map;
    // Null means the object has no copy in this table; Remap then keeps the original reference.
    Object* Find(const Object* o) const {
        auto it = map.find(o);
        return it == map.end() ? nullptr : it->second;
    }
};

// Enable is the slot for enable_if conditions, as the enum specialisation uses it. The primary
// template stays undefined, so a field of an unsupported type fails to compile.
template <class T, class Enable = void>
struct FieldTraits;  // specialise to make a type usable as a template field

namespace detail {
// Only declared here, because the body needs the complete SceneObject; it is defined at the end,
// after scene_object.h.
template <class T>
T* ComponentOn(SceneObject* o);
}

template <>
struct FieldTraits<bool> {
    static constexpr bool kHoldsReferences = false;
    static bool Read(const Value& v, bool& out, ReadContext&) {
        if (v.IsBool()) return v.GetBool(out);
        // An integer is accepted too: 0 is false, any other value true.
        int i;
        if (v.GetInt(i)) {
            out = i != 0;
            return true;
        }
        return false;
    }
};
template <>
struct FieldTraits<int> {
    static constexpr bool kHoldsReferences = false;
    static bool Read(const Value& v, int& out, ReadContext&) { return v.GetInt(out); }
};
template <>
struct FieldTraits<float> {
    static constexpr bool kHoldsReferences = false;
    static bool Read(const Value& v, float& out, ReadContext&) { return v.GetFloat(out); }
};
template <>
struct FieldTraits<double> {
    static constexpr bool kHoldsReferences = false;
    static bool Read(const Value& v, double& out, ReadContext&) { return v.GetDouble(out); }
};
template <>
struct FieldTraits<std::string> {
    static constexpr bool kHoldsReferences = false;
    static bool Read(const Value& v, std::string& out, ReadContext&) { return v.GetString(out); }
};
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool kHoldsReferences = false;
    // Enums are given by number, not by name, and the number is not compared with the declared
    // enumerators.
    static bool Read(const Value& v, E& out, ReadContext&) {
        int i;
        if (!v.GetInt(i)) return false;
        out = static_cast<E>(i);
        return true;
    }
};
template <>
struct FieldTraits<Vec2> {
    static constexpr bool kHoldsReferences = false;
    static bool Read(const Value& v, Vec2& out, ReadContext&) {
        // Entries after the second are ignored. If y cannot be read, x has already been set, so
        // out may be half changed on false.
        if (v.IsArray() && v.size() >= 2) return v[0].GetFloat(out.x) && v[1].GetFloat(out.y);
        if (v.IsObject()) return v["x"].GetFloat(out.x) && v["y"].GetFloat(out.y);
        return false;
    }
};
template <>
struct FieldTraits<Vec3> {
    static constexpr bool kHoldsReferences = false;
    static bool Read(const Value& v, Vec3& out, ReadContext&) {
        if (v.IsArray() && v.size() >= 2) {
            // A missing z means 0, so [1, 2] gives (1, 2, 0).
            out.z = 0;
            return v[0].GetFloat(out.x) && v[1].GetFloat(out.y) && (v.size() < 3 || v[2].GetFloat(out.z));
        }
        if (v.IsObject()) {
            out.z = v["z"].AsFloat(0);
            return v["x"].GetFloat(out.x) && v["y"].GetFloat(out.y);
        }
        return false;
    }
};
// Colours as [r, g, b(, a)] in 0..1, or "#rrggbb(aa)".
template <>
struct FieldTraits<Color> {
    static constexpr bool kHoldsReferences = false;
    static bool Read(const Value& v, Color& out, ReadContext&);
};
template <class E>
struct FieldTraits<std::vector<E>> {
    static constexpr bool kHoldsReferences = FieldTraits<E>::kHoldsReferences;
    static bool Read(const Value& v, std::vector<E>& out, ReadContext& ctx) {
        if (!v.IsArray()) return false;
        out.clear();
        // Sized in full before any element is read: handle elements defer a setter that keeps the
        // element's address, and growing the vector afterwards would leave it dangling.
        out.resize(v.size());
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            // std::vector<bool> packs its bits and has no bool& to pass to Read, so a local stands
            // in.
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                ok = FieldTraits<bool>::Read(v[i], b, ctx) && ok;
                out[i] = b;
            } else {
                // Read comes before ok, so one bad element does not stop the rest from being read,
                // yet the result stays false.
                ok = FieldTraits<E>::Read(v[i], out[i], ctx) && ok;
            }
        }
        return ok;
    }
    static void Remap(std::vector<E>& vec, const RemapTable& m) {
        // For element types without references this compiles to nothing, so they need no Remap of
        // their own.
        if constexpr (FieldTraits<E>::kHoldsReferences)
            for (auto& e : vec) FieldTraits<E>::Remap(e, m);
    }
};
// A reference to another object of the same template or scene, given as a path.
template <class T>
struct FieldTraits<Handle<T>> {
    static constexpr bool kHoldsReferences = true;
    static bool Read(const Value& v, Handle<T>& out, ReadContext& ctx) {
        if (v.IsNull()) {
            out.Reset();
            return true;
        }
        if (!v.IsString()) return false;
        // The setter writes through this address later, so the field must not move or die before
        // the deferred setters have run.
        Handle<T>* target = &out;
        ctx.Defer(v.AsString(), [target](SceneObject* o) { target->Reset(o ? detail::ComponentOn<T>(o) : nullptr); });
        return true;
    }
    static void Remap(Handle<T>& h, const RemapTable& m) {
        // Only references to objects that were copied are redirected. A handle to something
        // outside the cloned tree goes on pointing at the same object, and an empty one stays
        // empty.
        if (T* p = h.Get())
            if (Object* copy = m.Find(static_cast<const Object*>(p))) h.Reset(static_cast<T*>(copy));
    }
};

}  // namespace engine

#include "engine/core/scene_object.h"

// A path leads to a SceneObject; T decides whether the handle gets that object itself or its
// component of type T.
template <class T>
T* engine::detail::ComponentOn(SceneObject* o) {
    if constexpr (std::is_same_v<T, SceneObject>)
        return o;
    else if constexpr (std::is_same_v<T, Transform>)
        return nullptr;  // transforms are not objects of their own; reference the SceneObject
    else
        return o->GetComponent<T>();
}
