/*
 * Adds a listener that plays the click sound; an object without a Button gets none.
 */
#include "game/frontend/button_sound.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/frontend/frontend_links.h"

LW_REGISTER(ButtonSound) {}

void ButtonSound::OnCreate() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener([] { frontendlink::ClickSound(); });
}
