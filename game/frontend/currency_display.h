#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace engine {
class Text;
}

// Shows the player's ZiShu and stars, following every change.
class CurrencyDisplay : public engine::Component {
    LW_COMPONENT(CurrencyDisplay)
public:
    engine::Handle<engine::Text> zsLabel;
    engine::Handle<engine::Text> starLabel;

    void Update() override;
};
