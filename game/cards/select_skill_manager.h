#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/resources/templates.h"

namespace engine {
class Button;
}

namespace CardManagement {

struct CharacterData;

// The skill variants of one character on its description panel; the chosen one is pressed.
class SelectSkillManager : public engine::Component {
    LW_COMPONENT(SelectSkillManager)
public:
    int id = 0;
    std::vector<engine::Handle<engine::Button>> skillButtons;
    int currentIndex = 0;

    void Initialize(const CharacterData& data, const engine::TemplateRef& buttonTemplate);
    // The click of the skill button at `index` in its list.
    void SelectSkill(int index);

private:
    void ShowPressed(int index);
};

}  // namespace CardManagement
