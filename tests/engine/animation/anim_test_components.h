#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace animtest {

// Stands in for a defender: its public operations are what attack clips call.
class Shooter : public engine::Component {
    LW_COMPONENT(Shooter)
public:
    int attacks = 0;
    int exits = 0;
    std::vector<double> attackTimes;  // game time of each OnAttackState
    std::vector<std::string> order;
    std::function<void()> onAttack;  // extra behaviour for a test
    std::function<void()> onExit;
    void OnAttackState();
    void OnAttackStateExit();
    void Mark();
};

}  // namespace animtest
