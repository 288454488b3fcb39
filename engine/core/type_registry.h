/*
 * Builds a runtime description of each component type from member pointers, so that code holding
 * only a name or a Component reference can create, copy, fill and call it. LW_REGISTER defines
 * StaticType, whose first call runs Define; that adds the registry entry, sets the factories and
 * passes a TypeBuilder to the registration body. The builder wraps each member pointer in a
 * function that casts the component down to its type. A static reference beside it triggers
 * registration during static initialization.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/fields.h"

namespace engine {

class Component;
template <class T>
class TypeBuilder;

struct FieldInfo {
    std::string name;
    // The component passed in must be of the registered type or derived from it, as the cast
    // inside is unchecked.
    std::function<bool(Component&, const Value&, ReadContext&)> read;
    std::function<void(Component&, const RemapTable&)> remap;  // empty unless the field holds references
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
};

// What the engine knows of one component type: how to make and copy it, its fields for
// templates and scenes, and its methods for calls by name (Invoke, animation events).
class TypeInfo {
public:
    std::string name;
    // Null when the registration body names no base, which ends the lookup chain.
    const TypeInfo* base = nullptr;
    // Empty when the type is abstract or has no accessible default constructor, so test it before
    // calling. The same goes for clone when the type cannot be copied.
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    // Holds only what this type registered itself; inherited fields are reached through base.
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
    void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
};

class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static TypeInfo& Add(std::string name);  // logs a duplicate and returns the existing one
    static std::vector<std::string> Names();
    template <class T>
    static TypeInfo& Define(const char* name, void (*build)(TypeBuilder<T>&));
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Asking for the base's StaticType registers the base on the spot if needed, so it does not
    // matter which source file is initialized first.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = &B::StaticType();
        return *this;
    }

    template <class F, class Owner>
    TypeBuilder& Field(const char* name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldInfo fi;
        fi.name = name;
        fi.read = [member](Component& c, const Value& v, ReadContext& ctx) {
            return FieldTraits<F>::Read(v, static_cast<T&>(c).*member, ctx);
        };
        // Decided at compile time, so a field type without references needs no Remap, and remap
        // stays empty for it.
        if constexpr (FieldTraits<F>::kHoldsReferences) {
            fi.remap = [member](Component& c, const RemapTable& m) {
                FieldTraits<F>::Remap(static_cast<T&>(c).*member, m);
            };
        }
        info_.fields.push_back(std::move(fi));
        return *this;
    }

    template <class Owner>
    TypeBuilder& Method(const char* name, void (Owner::*fn)()) {
        static_assert(std::is_base_of_v<Owner, T>);
        // A virtual method registered through a base class still dispatches to the component's own
        // override.
        info_.methods.push_back(MethodInfo{name, [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T>
TypeInfo& TypeRegistry::Define(const char* name, void (*build)(TypeBuilder<T>&)) {
    TypeInfo& info = Add(name);
    // The checks must be compile-time ones: for an abstract type, or one without a default
    // constructor, the new expression in the lambda would not compile.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
        info.clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
    TypeBuilder<T> b(info);
    build(b);
    return info;
}

}  // namespace engine

// In the class body: makes the type known to templates, scenes, Invoke and animation events.
#define LW_COMPONENT(T)                                                 \
public:                                                                 \
    static const ::engine::TypeInfo& StaticType();                      \
    const ::engine::TypeInfo& type() const override { return StaticType(); }

// In the type's .cpp, inside its namespace, followed by the body that lists fields and methods:
//   LW_REGISTER(Enemy_MD) { t.Base<Enemy>(); t.Field("speed", &Enemy_MD::speed); }
#define LW_REGISTER(T)                                                                        \
    static void lw_build_##T(::engine::TypeBuilder<T>& t);                                     \
    const ::engine::TypeInfo& T::StaticType() {                                               \
        static ::engine::TypeInfo& info = ::engine::TypeRegistry::Define<T>(#T, &lw_build_##T); \
        return info;                                                                          \
    }                                                                                         \
    [[maybe_unused]] static const ::engine::TypeInfo& lw_registered_##T = T::StaticType();    \
    static void lw_build_##T([[maybe_unused]] ::engine::TypeBuilder<T>& t)
