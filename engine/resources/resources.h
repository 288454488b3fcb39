#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/value.h"

namespace engine {

// Data resources under the assets folder, loaded by path without the ".json" ending.
// The same path gives the same object for the rest of the run.
class Resources {
public:
    template <class T>
    static T* Load(std::string_view path);

    static const std::string& AssetsDir();
    static void SetAssetsDir(std::string dir);
    static std::string FullPath(std::string_view path);  // assets dir + "/" + path + ".json"
    // Reads and parses the JSON resource at `path`; false (with a message) when missing or invalid.
    static bool ReadValue(std::string_view path, Value& out, std::string& error);
    static bool Exists(std::string_view path);
    // Forgets every loaded resource (tests).
    static void Clear();

private:
    struct Entry {
        std::shared_ptr<void> object;
        bool failed = false;
    };
    static std::unordered_map<std::string, Entry>& Cache();
};

template <class T>
T* Resources::Load(std::string_view path) {
    std::string key = std::string(typeid(T).name()) + ":" + std::string(path);
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second.failed ? nullptr : static_cast<T*>(it->second.object.get());
    Entry e;
    Value v;
    std::string error;
    auto obj = std::make_shared<T>();
    if (!ReadValue(path, v, error) || !T::FromValue(v, *obj, error)) {
        Log::Error("resource %.*s could not be loaded: %s", static_cast<int>(path.size()), path.data(),
                   error.c_str());
        e.failed = true;
    } else {
        e.object = obj;
    }
    T* result = e.failed ? nullptr : obj.get();
    cache.emplace(std::move(key), std::move(e));
    return result;
}

}  // namespace engine
