#pragma once
#include <string>
#include "engine/animation/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

// One generator at the left end of a row. Enemies recognise it by the tag "ElecticGenerator".
// Children 1, 2 and 3 are the link point, the night light and the "powered" effect. Once dark
// it stays dark for the battle.
class ElecticGenerator : public engine::Component {
    LW_COMPONENT(ElecticGenerator)
public:
    static constexpr float kNightIntensity = 0.2f;

    int index = 0;
    bool isUseLight = true;
    bool isPowerEnough = true;
    // Sprites of the body while running and once dark.
    std::string runningSprite = "Generator";
    std::string darkSprite = "Generator_Dark";

    engine::Transform* ConnectPoint() const;
    int GetIndexOfElecticGenerator() const { return index; }
    bool IsPowerEnough() const { return isPowerEnough; }
    void TransitionToActiveState();
    void TransitionToInactiveState();
    void TurnOnLight();
    void TurnOffLight();
    bool isLightShown() const;

    void OnCreate() override;
    void Update() override;

private:
    void Show(const engine::Handle<engine::SceneObject>& h, bool shown);
    engine::Handle<engine::Collider2D> coll_;
    engine::Handle<engine::Animator> animator_;
    engine::Handle<engine::SpriteRenderer> renderer_;
    engine::Handle<engine::SceneObject> connectPoint_;
    engine::Handle<engine::SceneObject> light_;
    engine::Handle<engine::SceneObject> dl_;
};
