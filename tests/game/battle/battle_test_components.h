#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace battletest {

// Counts its enable calls and can run a hook from OnEnable (to re-enter the pool).
class EnableProbe : public engine::Component {
    LW_COMPONENT(EnableProbe)
public:
    int enables = 0;
    int disables = 0;
    int pings = 0;
    std::function<void()> onEnable;
    void OnEnable() override {
        ++enables;
        if (onEnable) onEnable();
    }
    void OnDisable() override { ++disables; }
    void Ping() { ++pings; }
};

}  // namespace battletest
