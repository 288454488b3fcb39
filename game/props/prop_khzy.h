#pragma once
#include "engine/animation/animation_curve.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/battle/battle_layers.h"
#include "game/props/prop.h"

class Enemy;

namespace PropManagement {

// The lifter: arms once its dial has run down, then seizes the first enemy that steps close,
// rockets it high up and destroys it there.
class Prop_KHZY : public Prop {
    LW_COMPONENT(Prop_KHZY)
public:
    static constexpr float kReach = 1;
    static constexpr float kArmedAngle = 2;  // degrees: the dial has run down
    static constexpr float kHandSpeed = 20;  // degrees per second of game time
    static constexpr float kLiftHeight = 40;

    engine::Handle<engine::SceneObject> hand;  // its parent is the dial
    engine::Handle<engine::SceneObject> shadow;
    engine::Handle<engine::SceneObject> effect;
    engine::Handle<engine::SceneObject> point;  // where the seized enemy rides ("Point")
    engine::AnimationCurve speedCurve;          // share of the height over the share of the time
    int targetLayer = 1 << battlelayers::kEnemy;
    bool isActive = false;
    float duration = 4;
    float initialHandRotation = 0;  // degrees, taken at creation

    void OnCreate() override;
    void Initialize() override;
    void ResetState() override;
    void Update() override;
    // Armed at once, without waiting for the dial.
    void EnableImmediately();

    bool isFlying() const { return flying_; }
    // The hand's angle about z, in [0, 360).
    float HandAngle() const;

private:
    void Restore();
    void ShowDial(bool on);
    static void Show(const engine::Handle<engine::SceneObject>& part, bool on);
    void Seize(Enemy& enemy);
    // Enemies still riding when the flight ends, or when the lifter is reset mid-flight.
    void DestroyRiders();
    void KeepRidersStill();
    engine::Routine Arming();
    engine::Routine TakeOff();
    bool flying_ = false;
};

}  // namespace PropManagement
