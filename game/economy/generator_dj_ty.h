#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider2d.h"

// The far end of an enemy item's link to a generator: an enemy walking into it drains the
// linked generator by 25 and is gone. A link to a generator gone dark asks its item to aim again.
class DJ_TY : public engine::Component {
    LW_COMPONENT(DJ_TY)
public:
    static constexpr int kDrain = 25;

    int targetIndex = 0;
    // Set by the enemy item that owns the link: picks a new running generator.
    std::function<void()> reAim;

    void SetTargetIndex(int index);
    void TurnOffTY();
    bool isOn() const;

    void OnCreate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Handle<engine::Collider2D> coll_;
};
