/*
 * Builds the collection panel's entries and matches them to the player's progress. OnCreate binds
 * the buttons and fills the containers before the two update passes, because those find entries by
 * child position. Opening the panel through openMapPanel refreshes the cards again. All records
 * come from DataManager; without it the entries stay as they are.
 */
#include "game/frontend/character_map_manager.h"

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/art/sprite_library.h"
#include "engine/render/sprite_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/data_manager.h"
#include "game/frontend/click_binding.h"
#include "game/frontend/frontend_links.h"
#include "game/frontend/grid_placement.h"

using DataManagement::DataManager;

LW_REGISTER(CharacterMapManager) {
    t.Field("openMapPanel", &CharacterMapManager::openMapPanel);
    t.Field("closeMapPanel", &CharacterMapManager::closeMapPanel);
    t.Field("characterCardsContainer", &CharacterMapManager::characterCardsContainer);
    t.Field("propCardsContainer", &CharacterMapManager::propCardsContainer);
    t.Field("enemyMapContainer", &CharacterMapManager::enemyMapContainer);
    t.Field("cardEntryTemplate", &CharacterMapManager::cardEntryTemplate);
    t.Field("enemyEntryTemplate", &CharacterMapManager::enemyEntryTemplate);
    t.Field("fallbackPicture", &CharacterMapManager::fallbackPicture);
    t.Method("UpdateCardState", &CharacterMapManager::UpdateCardState);
    t.Method("UpdateEnemiesMapState", &CharacterMapManager::UpdateEnemiesMapState);
}

namespace {

// Accepts a null parent and may return nullptr, so lookups can be chained and only the last result
// needs a check.
engine::SceneObject* ChildObject(engine::SceneObject* parent, int index) {
    engine::Transform* t = parent ? parent->transform().GetChild(index) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

void SetShown(engine::SceneObject* o, bool shown) {
    // Compares the object's own flag, not whether it is visible in the hierarchy, so the result is
    // right even while the panel around it is closed.
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

// Card pictures are sprite names, whether kept as text or as a sprite reference.
[[maybe_unused]] const std::string& SpriteName(const std::string& s) {
    return s;
}
// The two overloads let FillContainers read either kind of icon with the same code; a kind that no
// card type uses leaves its overload uncalled.
[[maybe_unused]] const std::string& SpriteName(const engine::SpriteRef& s) {
    return s.name();
}

// A missing library counts as having no art, so callers then use the fallback picture.
bool HasArt(const std::string& name) {
    const engine::SpriteLibrary* lib = engine::SpriteLibrary::Current();
    return lib && !name.empty() && lib->Has(name);
}

// Fills `container` up to `names.size()` entries from `tmpl`, naming and picturing the new ones.
void FillUp(engine::SceneObject* container, const engine::TemplateRef& tmpl,
            const std::vector<std::string>& names, const std::vector<std::string>& pictures,
            const std::string& fallback) {
    const engine::SceneObject* proto = tmpl.Get();
    if (!container || !proto) return;
    // Starts at the present child count, so existing entries keep their look and a repeated call
    // adds nothing. With 3 children and 5 names, entries 3 and 4 are created. pictures must be at
    // least as long as names, since it is read at the same index.
    for (size_t i = static_cast<size_t>(container->transform().childCount()); i < names.size(); ++i) {
        engine::SceneObject* entry = engine::Instantiate(*proto, &container->transform());
        // Stops instead of skipping: the next entry would otherwise take this one's position and
        // stand for the wrong record.
        if (!entry) return;
        entry->SetName(names[i]);
        if (auto* pic = ChildObject(entry, 0); pic)
            if (auto* img = pic->GetComponent<engine::Image>())
                img->SetSprite(HasArt(pictures[i]) ? pictures[i] : fallback);
        if (auto* label = ChildObject(entry, 2); label)
            if (auto* text = label->GetComponent<engine::Text>()) text->SetText(names[i]);
    }
}

template <class Card>
void ShowCards(engine::SceneObject* container, const std::vector<Card*>& cards) {
    if (!container) return;
    const int n = container->transform().childCount();
    // Runs to the shorter of the two lists, so surplus entries or surplus cards are left alone.
    for (int i = 0; i < n && i < static_cast<int>(cards.size()); ++i) {
        engine::SceneObject* entry = ChildObject(container, i);
        // A null card is shown as locked.
        const bool unlocked = cards[static_cast<size_t>(i)] && cards[static_cast<size_t>(i)]->isUnLock;
        if (auto* pic = ChildObject(entry, 0))
            if (auto* img = pic->GetComponent<engine::Image>())
                img->color =
                    unlocked ? CharacterMapManager::kUnlockedColor : CharacterMapManager::kLockedColor;
        SetShown(ChildObject(entry, 1), !unlocked);
    }
}

}  // namespace

void CharacterMapManager::OnCreate() {
    frontendlink::OnClick(openMapPanel.Get(), this, [](CharacterMapManager& m) {
        frontendlink::ClickSound();
        m.UpdateCardState();
    });
    frontendlink::OnClick(closeMapPanel.Get(), this,
                          [](CharacterMapManager&) { frontendlink::ClickSound(); });
    // Has to come before the updates: entries added later would miss their colour, lock mark and
    // visibility.
    FillContainers();
    UpdateCardState();
    UpdateEnemiesMapState();
}

void CharacterMapManager::FillContainers() {
    const DataManager* dm = DataManager::Instance();
    if (!dm) return;
    std::vector<std::string> names, pictures;
    // Works for defender and prop cards alike and reuses the two lists. A null card still adds a
    // blank name and picture, so that entry i keeps standing for card i.
    auto collect = [&](const auto& cards) {
        names.clear();
        pictures.clear();
        for (const auto* c : cards) {
            names.push_back(c ? c->name : std::string());
            pictures.push_back(c ? SpriteName(c->icon) : std::string());
        }
    };
    collect(dm->GetCharactersData());
    FillUp(characterCardsContainer.Get(), cardEntryTemplate, names, pictures, fallbackPicture);
    collect(dm->GetPropsData());
    FillUp(propCardsContainer.Get(), cardEntryTemplate, names, pictures, fallbackPicture);

    // Enemy entry k - 1 is enemy ID k, whatever order the records come in.
    names.clear();
    pictures.clear();
    for (const auto* e : dm->GetEnemyDataList()) {
        // IDs start at 1, so 0 and below would give no valid index; the upper bound limits the
        // lists to 1000 entries.
        if (!e || e->id <= 0 || e->id > 1000) continue;
        const auto at = static_cast<size_t>(e->id - 1);
        // Grows the lists only as far as the highest ID seen. IDs 5, 1 and 2 give five slots, with
        // indexes 2 and 3 left blank, so ID 5 still lands at index 4. A repeated ID overwrites the
        // earlier record.
        if (names.size() <= at) {
            names.resize(at + 1);
            pictures.resize(at + 1);
        }
        names[at] = e->name;
        pictures[at] = e->template_.name;
    }
    FillUp(enemyMapContainer.Get(), enemyEntryTemplate, names, pictures, fallbackPicture);
}

void CharacterMapManager::UpdateCardState() {
    const DataManager* dm = DataManager::Instance();
    if (!dm) return;
    ShowCards(characterCardsContainer.Get(), dm->GetCharactersData());
    ShowCards(propCardsContainer.Get(), dm->GetPropsData());
}

// Shows an enemy once the player's progress has reached its first level. Entries are found by ID,
// so the order of the records does not matter.
void CharacterMapManager::UpdateEnemiesMapState() {
    const DataManager* dm = DataManager::Instance();
    engine::SceneObject* container = enemyMapContainer.Get();
    if (!dm || !container) return;
    int unlocked[4];
    for (int s = 0; s < 4; ++s)
        unlocked[s] = dm->GetTargetGameLevel(s);
    const int n = container->transform().childCount();
    for (const auto* e : dm->GetEnemyDataList()) {
        // An ID beyond the number of entries has nothing to show and is passed over.
        if (!e || e->id < 1 || e->id > n) continue;
        const int x = e->firstLevelIndex.x, y = e->firstLevelIndex.y;
        // x counts from 1 but the array from 0: a first level of (2, 3) is met when unlocked[1] is
        // 3 or more. The range test must stay in front, as it guards the index; an x outside 1 to
        // 4 is never met.
        const bool met = x >= 1 && x <= 4 && unlocked[x - 1] >= y;
        engine::SceneObject* entry = ChildObject(container, e->id - 1);
        SetShown(entry, met);
        // The lock mark stays off for met and unmet enemies alike, since an unmet one is hidden
        // whole.
        SetShown(ChildObject(entry, 1), false);
    }
    // Comes after the loop so that the grid is arranged with the final visibility of the entries.
    Rearrange(enemyMapContainer);
}

// A container without a GridPlacement keeps its layout.
void CharacterMapManager::Rearrange(const engine::Handle<engine::SceneObject>& container) {
    if (engine::SceneObject* c = container.Get())
        if (auto* grid = c->GetComponent<GridPlacement>()) grid->Arrange();
}
