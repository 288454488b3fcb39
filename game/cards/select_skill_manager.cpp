/*
 * Fills a character's description panel with one button per skill variant and keeps track of the
 * chosen one. Initialize builds the buttons from the character's record and marks the stored
 * choice without writing anything back. A later click goes through SelectSkill, which moves the
 * mark and passes the choice to the data manager under the character's id. The position in
 * skillButtons is the variant index throughout, so the list must keep the order of the skill
 * texts.
 */
#include "game/cards/select_skill_manager.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/character_data.h"
#include "game/data/data_manager.h"
#include "game/sound/sound_manager.h"

namespace CardManagement {

void SelectSkillManager::Initialize(const CharacterData& data, const engine::TemplateRef& buttonTemplate) {
    id = data.id;
    // Buttons from an earlier call are destroyed first, so the panel can be filled again for
    // another character without doubling them.
    for (auto& h : skillButtons)
        if (engine::Button* b = h.Get()) engine::Destroy(&b->gameObject());
    skillButtons.clear();
    engine::Transform* holder = transform().GetChild(0);
    if (!holder) holder = &transform();
    // A record may describe more variants than the character has; only real ones get a button.
    size_t count = data.skillInfo.size();
    // With three texts and skillNum 2, two buttons are made. A skillNum of 0 or less sets no
    // limit, and each text gets a button.
    if (data.skillNum > 0) count = std::min(count, static_cast<size_t>(data.skillNum));
    for (size_t i = 0; i < count; ++i) {
        engine::SceneObject* o = engine::Templates::Instantiate(buttonTemplate.name, holder);
        // Stops instead of skipping, so that button i in the list still belongs to variant i.
        if (!o) break;
        o->transform().SetLocalPosition({0, 0, 0});
        if (engine::Transform* label = o->transform().GetChild(0))
            if (auto* t = label->gameObject().GetComponent<engine::Text>()) t->SetText(data.skillInfo[i]);
        auto* b = o->GetComponent<engine::Button>();
        if (!b) b = o->AddComponent<engine::Button>();
        skillButtons.emplace_back(b);
        // The listener holds a handle, not a raw this, so a click that comes after this component
        // is gone does nothing.
        engine::Handle<SelectSkillManager> self(this);
        const int index = static_cast<int>(i);
        b->onClick.AddListener([self, index] {
            if (SelectSkillManager* s = self.Get()) s->SelectSkill(index);
        });
    }
    // A stored index may lie beyond the buttons: index 2 with two buttons becomes 1. The empty
    // list is handled apart, because clamp needs an upper bound that is not below the lower one.
    currentIndex =
        skillButtons.empty() ? 0 : std::clamp(data.skillIndex, 0, static_cast<int>(skillButtons.size()) - 1);
    ShowPressed(currentIndex);
}

void SelectSkillManager::SelectSkill(int index) {
    if (index < 0 || index >= static_cast<int>(skillButtons.size())) return;
    currentIndex = index;
    ShowPressed(index);
    if (SoundManager* s = SoundManager::Instance()) s->ButtonClickClip();
    if (auto* dm = DataManagement::DataManager::Instance()) dm->SetTargetCharacterSkillIndex(id, index);
}

// The chosen button is made non-interactable, which gives it its pressed look and stops it from
// being clicked again; the others are switched back on.
void SelectSkillManager::ShowPressed(int index) {
    for (size_t i = 0; i < skillButtons.size(); ++i)
        if (engine::Button* b = skillButtons[i].Get()) b->SetInteractable(static_cast<int>(i) != index);
}

LW_REGISTER(SelectSkillManager) {
    t.Field("id", &SelectSkillManager::id);
    t.Field("currentIndex", &SelectSkillManager::currentIndex);
}

}  // namespace CardManagement
