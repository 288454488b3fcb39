#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/resources/templates.h"

namespace engine {
class Animator;
}

// A money producer placed in a battle scene: every 8 to 12 s of game time while switched on it
// plays its production animation, whose event releases one pickup.
class RandomSpawnMoney : public engine::Component {
    LW_COMPONENT(RandomSpawnMoney)
public:
    static constexpr float kMinInterval = 8;
    static constexpr float kMaxInterval = 12;

    engine::TemplateRef moneyTemplate;
    float maxProduceInterval = kMaxInterval;
    float minProduceInterval = kMinInterval;
    float produceTimer = 0;
    bool isSpawn = false;
    engine::Handle<engine::Animator> animator;

    bool IsSpawn() const { return isSpawn; }
    void SetIsSpawn(bool on) { isSpawn = on; }
    // The animation event; producers without an animator call it themselves.
    void ProduceMoney();

    // The switch of GameManager: every producer live in a scene now, and only those.
    static void SwitchAll(bool on);
    static int LiveCount();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    bool UsesAnimation() const;
    static std::vector<engine::Handle<RandomSpawnMoney>>& Live();
};
