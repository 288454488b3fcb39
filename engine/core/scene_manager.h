#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {

class Scene;

// A background scene load. Progress climbs to exactly 0.9 while the scene is built and stays
// there until activation is allowed; the switch then happens at the end of a frame.
class AsyncOperation : public Object {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneManager;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    int framesRun = 0;
    std::unique_ptr<Scene> building;
};

class SceneManager {
public:
    using Builder = std::function<bool(Scene& scene)>;
    SceneManager();
    ~SceneManager();

    // Scenes built by code, and a fallback that builds scenes from files by name.
    void Register(std::string name, Builder build);
    void SetFileSource(std::function<bool(std::string_view name)> exists,
                       std::function<bool(std::string_view name, Scene& scene)> build);
    bool Exists(std::string_view name) const;

    Scene* activeScene() const { return active_.get(); }
    Scene* persistentScene() const { return persistent_.get(); }
    // Switches at the end of the current frame; false (and a log line) for an unknown name.
    bool LoadScene(std::string_view name);
    // nullptr (and a log line) for an unknown name, or while another load is under way.
    AsyncOperation* LoadSceneAsync(std::string_view name);
    bool isLoading() const { return pendingName_.size() || async_ != nullptr; }
    // Called by the engine at the end of each frame.
    void Advance();
    // Removes every scene object now, persistent ones included.
    void UnloadEverything();
    void SetActiveForTests(std::unique_ptr<Scene> scene);

private:
    bool Build(std::string_view name, Scene& scene);
    void Activate(std::unique_ptr<Scene> next);

    std::unordered_map<std::string, Builder> builders_;
    std::function<bool(std::string_view)> fileExists_;
    std::function<bool(std::string_view, Scene&)> fileBuilder_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pendingName_;
    std::unique_ptr<AsyncOperation> async_;
};

}  // namespace engine
