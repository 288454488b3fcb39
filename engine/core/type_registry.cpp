/*
 * Keeps the process-wide map from type name to TypeInfo, which registration fills through Add and
 * lookups by name read. Field and method searches start at a type and follow its base pointers.
 */
#include "engine/core/type_registry.h"

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// Created on first use, because registrations run during static initialization, whose order across
// source files is not fixed. The unique_ptr keeps each TypeInfo at one address when the map
// rehashes, as base pointers and StaticType references require.
std::unordered_map<std::string, std::unique_ptr<TypeInfo>>& Types() {
    static std::unordered_map<std::string, std::unique_ptr<TypeInfo>> types;
    return types;
}
}  // namespace

// The most derived type is searched first, so its field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields) fn(f);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& t = Types();
    auto it = t.find(std::string(name));
    return it == t.end() ? nullptr : it->second.get();
}

TypeInfo& TypeRegistry::Add(std::string name) {
    auto& t = Types();
    auto it = t.find(name);
    if (it != t.end()) {
        Log::Error("component type registered twice: %s", name.c_str());
        return *it->second;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    TypeInfo& ref = *info;
    t.emplace(std::move(name), std::move(info));
    return ref;
}

std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Types()) out.push_back(k);
    return out;
}

}  // namespace engine
