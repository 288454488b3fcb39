#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace BulletManagement {

// Defenders standing in the light ignore the night's blinding effect while they are inside.
class LightEffect : public engine::Component {
    LW_COMPONENT(LightEffect)
public:
    void OnTriggerStay2D(engine::Collider2D& other) override { Set(other, true); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { Set(other, true); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Set(other, false); }

private:
    static void Set(engine::Collider2D& other, bool inside);
};

}  // namespace BulletManagement
