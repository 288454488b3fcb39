/*
 * Maps resource paths to JSON files under one assets folder and reads them. Everything goes
 * through FullPath, so the folder can be switched in one place. ReadValue refuses paths that could
 * leave the folder before it touches the disk.
 */
#include "engine/resources/resources.h"

#include <sys/stat.h>

#include "engine/resources/json.h"

namespace engine {

std::unordered_map<std::string, Resources::Entry>& Resources::Cache() {
    static std::unordered_map<std::string, Entry> cache;
    return cache;
}

namespace {
std::string& Dir() {
    static std::string d = LW_ASSETS_DIR;
    return d;
}
}  // namespace

const std::string& Resources::AssetsDir() { return Dir(); }
void Resources::SetAssetsDir(std::string dir) {
    Dir() = std::move(dir);
    // Cache keys hold only type and path, not the folder, so old entries would answer for the new
    // one. Pointers from Load end here, since the cache owns the objects.
    Clear();
}

std::string Resources::FullPath(std::string_view path) { return Dir() + "/" + std::string(path) + ".json"; }

bool Resources::Exists(std::string_view path) {
    struct stat st {};
    return stat(FullPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Resources::ReadValue(std::string_view path, Value& out, std::string& error) {
    // Resource paths come from our own data; still, never let one climb out of the assets folder.
    if (path.find("..") != std::string_view::npos || (!path.empty() && path[0] == '/')) {
        error = "bad resource path";
        return false;
    }
    std::string text;
    std::string full = FullPath(path);
    if (!ReadTextFile(full, text)) {
        error = "missing or unreadable file " + full;
        return false;
    }
    return ParseJson(text, out, error);
}

void Resources::Clear() { Cache().clear(); }

}  // namespace engine
