#pragma once
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/resources/templates.h"
#include "game/props/prop.h"

namespace engine {
class Collider2D;
}
class MY_DLSH;

namespace PropManagement {

class Prop_MX_Character;

// The insulating cap. Worn by the defender sharing its cell, it makes that defender immune to
// electric areas and stays out of the enemies' way; alone on a cell it is something to strike.
class Prop_MX : public Prop {
    LW_COMPONENT(Prop_MX)
public:
    static constexpr float kDestroyEffectTime = 0.3f;

    bool isWorked = false;
    // The occupant wearing the cap, as a life handle.
    engine::Handle<engine::SceneObject> protectObject;
    engine::TemplateRef destroyEffect;
    engine::Handle<engine::Collider2D> coll;
    engine::Vec3 wornOffset{0, 1.2f, 0};  // where the cap sits while worn: on the wearer's head

    void OnCreate() override;
    void SetIndex(int layerIndex, int cardID) override;
    void Initialize() override;
    void ResetState() override;
    void DestroyProp() override;
    void Update() override;

    Prop_MX_Character* body() const { return body_.Get(); }

private:
    void SetCollider(bool on);
    void TakeOff();
    void ShowPuff();
    engine::Handle<Prop_MX_Character> body_;
    // The marker this cap gave. A plain handle on purpose: it must be taken back even from a
    // wearer that has been parked meanwhile, or that defender would come back immune.
    engine::Handle<MY_DLSH> marker_;
    bool placed_ = false;  // placed and not yet reset: the puff shows once per removal
};

}  // namespace PropManagement
