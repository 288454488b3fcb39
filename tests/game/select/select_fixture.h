#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine {
class SceneObject;
}
namespace DataManagement {
class DataManager;
}
namespace CardManagement {
class SelectCardManager;
class CardButton;
class CardTemplate;
}  // namespace CardManagement

namespace selecttest {

// A headless engine with the shipped records, a save folder of its own, `unlocked` characters
// and `props` unlocked, `slots` bought, and the selection screen on a canvas.
struct Screen {
    std::string dir;
    std::unique_ptr<engine::Engine> e;
    DataManagement::DataManager* dm = nullptr;
    CardManagement::SelectCardManager* m = nullptr;

    Screen(int unlocked, int props, int slots);
    ~Screen();
    void Step(int frames = 1) { e->Step(frames); }
    void Open(const std::vector<int>& disabled = {});
    static void Click(engine::SceneObject* o);  // a button's click
    CardManagement::CardButton* Button(int index) const;
    CardManagement::CardButton* Prop(int index) const;
    std::vector<int> SlotIds() const;  // card id per slot, 0 for an empty one
    int CardsUnder(int slot) const;    // card objects that are children of the slot
    std::string SaveText() const;
};

}  // namespace selecttest
