#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/physics/collider2d.h"
#include "game/characters/character.h"

namespace CharacterManagement {

// The log wall: it stands in its cell and takes the blows; when its hit points run out it does
// not die but leaves the cell and rolls forward, crushing every enemy it meets, until the edge of
// the field takes it.
class Character_MD : public Character {
    LW_COMPONENT(Character_MD)
public:
    static constexpr float kRollSpeed = 4;
    // Degrees per second of game time: -300 x the step length on every physics step.
    static constexpr float kSpinSpeed = -300;

    int damage = 350;
    engine::Handle<engine::SceneObject> shadow;
    bool isLast = false;  // rolling
    std::string idleSprite;
    std::string rollSprite;

    void OnCreate() override;
    void EnableUpdate() override { Roll(); }
    void DisableUpdate() override { Roll(); }  // a roller keeps going after the battle ends
    bool Damage(int damage) override;
    void ResetNewState() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    bool IsLast() const { return isLast; }

private:
    void StartRolling();
    void Roll();
    void ShowLook(const std::string& look);
    // The standing wall as the template made it, for putting it back.
    bool standingTrigger_ = true;
    int standingLayer_ = 0;
};

}  // namespace CharacterManagement
