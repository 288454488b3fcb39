#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace coretest {

// Records every callback it receives into a shared log, prefixed with its tag.
class Recorder : public engine::Component {
    LW_COMPONENT(Recorder)
public:
    std::string tag = "r";
    int value = 0;
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) {
        if (log) log->push_back(tag + ":" + what);
    }
    void OnCreate() override { Note("create"); }
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void FixedUpdate() override { Note("fixed"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationQuit() override { Note("quit"); }
    void Ping() { Note("ping"); }
};

// Holds a reference to another object of its template, to check remapping on copy.
class Linker : public engine::Component {
    LW_COMPONENT(Linker)
public:
    engine::Handle<engine::SceneObject> target;
    engine::Handle<Recorder> recorder;
    std::vector<int> numbers;
};

}  // namespace coretest
