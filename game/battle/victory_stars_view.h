#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

// The three stars of the victory panel: as many lit as the battle earned, shown when the panel opens.
class VictoryStarsView : public engine::Component {
    LW_COMPONENT(VictoryStarsView)
public:
    void OnEnable() override;
    void Show(int stars);
};
