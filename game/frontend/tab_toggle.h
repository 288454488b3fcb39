#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {
class SceneObject;
}

// A tab of a panel: the toggle on its object shows `page` while it is on, and clicks.
class TabToggle : public engine::Component {
    LW_COMPONENT(TabToggle)
public:
    engine::Handle<engine::SceneObject> page;

    void OnCreate() override;
    void Start() override;

private:
    void Show(bool on);
};
