/*
 * Brings up a card selection screen on a temporary save folder and gives tests a few ways to drive
 * and read it. The constructor sets the data path first, then starts the engine and the data
 * manager, then settles unlocks and slot count, and instantiates the controller last so that it
 * meets finished data. Tests call Open to show the cards, Click to press buttons, and the readers
 * to compare slots, child objects and the save file. The raw pointers to the manager and the data
 * must not be used once the engine is reset.
 */
#include "tests/game/select/select_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "engine/resources/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/cards/card_template.h"
#include "game/cards/select_card_button.h"
#include "game/cards/select_card_manager.h"
#include "game/cards/select_card_templates.h"
#include "game/data/data_manager.h"

namespace selecttest {

Screen::Screen(int unlocked, int props, int slots) {
    char tmpl[] = "/tmp/lw_select_XXXXXX";
    // mkdtemp fills in the X characters of tmpl in place and returns that same buffer, so the copy
    // into dir is what outlives the constructor.
    dir = mkdtemp(tmpl);
    engine::Log::SetQuiet(true);
    engine::Application::SetPersistentDataPath(dir);
    engine::Application::ClearQuitRequest();
    engine::Resources::Clear();
    e = std::make_unique<engine::Engine>();
    engine::Time::SetTimeScale(1);
    DataManagement::DataManager::EnsureCreated();
    dm = DataManagement::DataManager::Instance();
    int i = 0;
    // Position in the list decides, not the id: with unlocked = 3 the first three records get true
    // and the rest an explicit false.
    for (auto* c : dm->GetCharactersData())
        dm->UpdateTargetCharacterCardUnLock(c->id, i++ < unlocked);
    i = 0;
    for (auto* p : dm->GetPropsData())
        dm->UpdateTargetPropCardUnLock(p->id, i++ < props);
    dm->SetCardBarNum(slots);
    dm->ClearSelectedCardsID();
    engine::SceneObject* canvas = engine::CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    selecttemplates::Ensure();
    engine::SceneObject* root =
        engine::Templates::Instantiate(selecttemplates::kController, &canvas->transform());
    m = root->GetComponent<CardManagement::SelectCardManager>();
}

Screen::~Screen() {
    // The engine goes before the folder, so nothing it still runs can write there after the
    // removal.
    e.reset();
    engine::Application::ClearQuitRequest();
    std::error_code ec;
    // The error_code overload does not throw, so a failed removal cannot escape the destructor.
    std::filesystem::remove_all(dir, ec);
}

void Screen::Open(const std::vector<int>& disabled) {
    m->UpdateCardsShow(disabled);
    Step(1);
}

void Screen::Click(engine::SceneObject* o) {
    // A missing object, a missing Button, a disabled button or an inactive parent makes the click
    // a silent no-op, so tests must check the resulting state.
    if (!o) return;
    auto* b = o->GetComponent<engine::Button>();
    if (b && b->IsInteractable() && o->activeInHierarchy()) b->onClick.Invoke();
}

CardManagement::CardButton* Screen::Button(int index) const {
    // at() throws for an index past the end, and a negative one becomes a huge size_t and throws
    // too.
    return m->CharacterButtons().at(static_cast<size_t>(index)).Get();
}

CardManagement::CardButton* Screen::Prop(int index) const {
    return m->PropButtons().at(static_cast<size_t>(index)).Get();
}

std::vector<int> Screen::SlotIds() const {
    std::vector<int> ids;
    for (int i = 0; i < m->slotCount(); ++i) {
        auto* c = m->CardInSlot(i);
        ids.push_back(c ? c->id : 0);
    }
    return ids;
}

int Screen::CardsUnder(int slot) const {
    int n = 0;
    for (engine::Transform* ch : m->SlotTransform(slot)->children())
        if (ch->gameObject().GetComponent<CardManagement::CardTemplate>()) ++n;
    return n;
}

std::string Screen::SaveText() const {
    std::ifstream f(dir + "/KPDPlayerData.json");
    std::stringstream s;
    // If the file cannot be opened nothing is inserted and the result is an empty string.
    s << f.rdbuf();
    return s.str();
}

}  // namespace selecttest
