#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class Transform;

// Owns its objects. A scene that is not live (being built, or the template store) gives its
// objects no callbacks; going live runs their creation and activation callbacks.
class Scene {
public:
    explicit Scene(std::string name, bool live = false) : name_(std::move(name)), live_(live) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool isLive() const { return live_; }
    // Runs creation callbacks, then activation, for everything already in the scene.
    void GoLive();

    SceneObject* CreateObject(std::string_view name, Transform* parent = nullptr);
    const std::vector<Transform*>& roots() const { return roots_; }
    std::vector<Transform*>& rootsMutable() { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    // "Root/Child/Grandchild"; the first root with the first name.
    SceneObject* Find(std::string_view path) const;
    SceneObject* FindByName(std::string_view name) const;  // any depth; slow
    // Destroys everything now (OnDisable and OnDestroy run first).
    void DestroyAll();

    // Engine internals: ownership moves between scenes with the objects.
    void Adopt(std::unique_ptr<SceneObject> obj);
    std::unique_ptr<SceneObject> Release(SceneObject* obj);

private:
    std::string name_;
    bool live_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Transform*> roots_;
};

}  // namespace engine
