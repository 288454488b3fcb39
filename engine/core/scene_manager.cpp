/*
 * Switches between scenes, built by registered code or by a file source, at a fixed point in the
 * frame. LoadScene and LoadSceneAsync only record a request; Advance builds the new scene while it
 * is not live and hands it to Activate. The persistent scene is untouched by a switch and is
 * emptied only by UnloadEverything.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled", true)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", true)) {}

SceneManager::~SceneManager() = default;

// Registering a name again replaces its builder.
void SceneManager::Register(std::string name, Builder build) { builders_[std::move(name)] = std::move(build); }

void SceneManager::SetFileSource(std::function<bool(std::string_view)> exists,
                                 std::function<bool(std::string_view, Scene&)> build) {
    fileExists_ = std::move(exists);
    fileBuilder_ = std::move(build);
}

bool SceneManager::Exists(std::string_view name) const {
    if (builders_.count(std::string(name))) return true;
    return fileExists_ && fileBuilder_ && fileExists_(name);
}

bool SceneManager::Build(std::string_view name, Scene& scene) {
    auto it = builders_.find(std::string(name));
    // A registered builder has the last word: if it fails, the file source is not tried.
    if (it != builders_.end()) return it->second(scene);
    return fileBuilder_ && fileBuilder_(name, scene);
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!Exists(name)) {
        Log::Error("unknown scene: %.*s", static_cast<int>(name.size()), name.data());
        return false;
    }
    // A later call before the next Advance replaces this name, so the last request wins.
    pendingName_ = std::string(name);
    return true;
}

AsyncOperation* SceneManager::LoadSceneAsync(std::string_view name) {
    if (async_ && !async_->done_) {
        Log::Warn("scene load ignored: %s is still loading", async_->name_.c_str());
        return nullptr;
    }
    if (!Exists(name)) {
        Log::Error("unknown scene: %.*s", static_cast<int>(name.size()), name.data());
        return nullptr;
    }
    // The manager owns the operation and frees the finished one here, so a caller keeping it
    // longer should hold a Handle.
    async_ = std::make_unique<AsyncOperation>();
    async_->name_ = std::string(name);
    return async_.get();
}

void SceneManager::Activate(std::unique_ptr<Scene> next) {
    // The old scene is emptied before the new one goes live, so their objects' callbacks don't
    // overlap. The engine is told last, after the creation callbacks.
    if (active_) active_->DestroyAll();
    active_ = std::move(next);
    active_->GoLive();
    if (Engine* e = Engine::current()) e->NotifySceneActivated(*active_);
}

void SceneManager::Advance() {
    if (!pendingName_.empty()) {
        // The name is taken out first, so a LoadScene call made during the build or activation
        // waits for the next Advance.
        std::string name = std::move(pendingName_);
        pendingName_.clear();
        auto next = std::make_unique<Scene>(name);
        if (Build(name, *next))
            Activate(std::move(next));
        else
            Log::Error("scene failed to build: %s", name.c_str());
    }
    // A load takes at least three calls: progress 0.3 on the first, the build and 0.9 on the
    // second, activation and 1.0 on the third or whenever it is allowed.
    if (async_ && !async_->done_) {
        AsyncOperation& op = *async_;
        ++op.framesRun;
        if (op.progress_ < 0.9f) {
            // Build on the second frame so a loading view has a frame with partial progress.
            if (op.framesRun == 1) {
                op.progress_ = 0.3f;
            } else {
                op.building = std::make_unique<Scene>(op.name_);
                if (!Build(op.name_, *op.building)) {
                    Log::Error("scene failed to build: %s", op.name_.c_str());
                    op.building.reset();
                    // A failed build also counts as done, with progress left at 0.3 and the
                    // current scene kept, so isDone alone doesn't prove a switch.
                    op.done_ = true;
                    return;
                }
                op.progress_ = 0.9f;
            }
        } else if (op.allowSceneActivation && op.building) {
            Activate(std::move(op.building));
            op.progress_ = 1.f;
            // Set only after Activate, so a LoadSceneAsync call from a callback is refused and
            // can't replace op while it is in use.
            op.done_ = true;
        }
    }
}

void SceneManager::UnloadEverything() {
    pendingName_.clear();
    async_.reset();
    // Both scenes are emptied but kept, so activeScene and persistentScene still return them.
    if (active_) active_->DestroyAll();
    if (persistent_) persistent_->DestroyAll();
}

void SceneManager::SetActiveForTests(std::unique_ptr<Scene> scene) { Activate(std::move(scene)); }

}  // namespace engine
