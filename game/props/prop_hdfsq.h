#pragma once
#include "engine/core/handle.h"
#include "game/props/prop.h"

namespace CharacterManagement {
class Character;
}

namespace PropManagement {

class NLD;

// The shield emitter. Shares its object with the shield body NLD, which enemies strike; while
// the shield stands, the defender sharing its cell loses no hit points.
class Prop_HDFSQ : public Prop {
    LW_COMPONENT(Prop_HDFSQ)
public:
    bool isWorked = false;
    // The defender covered now, as a life handle: it reads empty once that defender is parked.
    engine::Handle<CharacterManagement::Character> protectObject;
    engine::Handle<engine::SceneObject> emitter;  // the emitter's own picture at the dome's foot

    void OnCreate() override;
    void SetIndex(int layerIndex, int cardID) override;
    void Initialize() override;
    void ResetState() override;
    void DestroyProp() override;
    void Update() override;

    NLD* body() const { return body_.Get(); }

private:
    void Release();
    engine::Handle<NLD> body_;
    bool covering_ = false;  // a defender was found, not merely a second occupant
};

}  // namespace PropManagement
