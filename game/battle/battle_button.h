#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

// Binds the button on its object to an operation of the scene's battle flow, so panels in
// data and panels built in code wire their buttons the same way.
class BattleButton : public engine::Component {
    LW_COMPONENT(BattleButton)
public:
    enum class Action { Pause, Continue, Restart, Return, VictoryAndReturn, TimeScale };
    Action action = Action::Pause;
    std::string sceneName;  // for Return and VictoryAndReturn

    void Perform();
    void Start() override;
};
