#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace engine {
class Collider2D;
}

namespace BulletManagement {

// Lightning that jumps from the first target to the next unlinked enemy in reach, one piece per
// jump, then goes back to the pool after 0.5 s (2 s when nobody starts it).
class ChainLightning : public engine::Component {
    LW_COMPONENT(ChainLightning)
public:
    static constexpr float kShowTime = 0.5f;
    static constexpr float kSafetyTime = 2.f;

    std::vector<engine::Handle<engine::SceneObject>> lightningChains;
    std::vector<engine::Handle<engine::SceneObject>> shootEffects;
    std::vector<engine::Handle<engine::SceneObject>> hitEffects;
    int enableTargetMask = 0;
    float damageRange = 25;
    int damage = 40;
    std::vector<engine::Handle<engine::SceneObject>> linkedTargetList;
    engine::Vec2 startPoint{0, 0};
    engine::Vec2 endPoint{0, 0};

    void StartLinkTargte(engine::Vec2 startPos, engine::SceneObject* target);
    int jumps() const { return jumps_; }

    void OnCreate() override;
    void OnEnable() override;

private:
    void Link();
    bool IsLinked(const engine::SceneObject* obj) const;
    void HideAll();
    void Finish();
    engine::Routine Safety();
    engine::Routine End();
    std::vector<engine::Collider2D*> found_;
    int jumps_ = 0;
};

}  // namespace BulletManagement
