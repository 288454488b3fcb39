#pragma once
#include <vector>
#include "engine/animation/animator.h"
#include "engine/physics/collider2d.h"

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

// The shield carried by Enemy_GDS. It carries no Enemy and sits on a layer no enemy ray looks
// at, so a converted enemy never takes it for a blocker. Straight and spreading defender
// projectiles that touch it turn back; homing and lobbed ones pass.
class JGX_GDS : public engine::Component {
    LW_COMPONENT(JGX_GDS)
public:
    static const int speedFloat;

    void SetPlaySpeed(float speed);
    void SetState(bool validity);
    bool isBlocking() const;
    float playSpeed() const { return playSpeed_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Handle<engine::Collider2D> coll_;
    std::vector<engine::Handle<engine::Animator>> animators_;
    float playSpeed_ = 1;
};
