/*
 * Places a card's object by clicks: a tap on the toggle selects the card and borrows a preview
 * from the pool, and the next press deselects it and may place on a cell. The toggle's callback
 * leads through OnToggle to OnEnableCard or OnDisableCard, and the shared g_selected handle lets a
 * newly selected card switch off the previous one. Update waits for the next press, ends the
 * selection first and only then looks for a cell. PlaceCard passes the record, the cell and the
 * live Card to placement::Place, whose result decides success.
 */
#include "game/cards/click_card.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raycast_result.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game/battle/cell_manager.h"
#include "game/battle/object_pool.h"
#include "game/cards/card.h"
#include "game/cards/card_data_copy.h"
#include "game/cards/placement.h"
#include "game/data/card_data.h"
#include "game/sound/sound_manager.h"

namespace CardManagement {
namespace {
// The one selected click card, so at most one is selected even in a bar without a toggle group.
engine::Handle<ClickCard> g_selected;
// Counted in frames, not seconds: at 60 frames a second this is half a second.
constexpr uint64_t kReleaseFrames = 30;
}  // namespace

// Copies the settings but not the running state. A copied listening_ would stop Start from adding
// the new card's own listener, and a copied preview would let two cards return the same pooled
// object. The search buffer is reserved afresh for each copy.
ClickCard::ClickCard(const ClickCard& o)
    : engine::Component(o),
      cellLayer(o.cellLayer),
      toggle(o.toggle),
      cardData(o.cardData),
      searchRadius(o.searchRadius) {
    found_.reserve(16);
}

void ClickCard::OnCreate() {
    if (!toggle.Get()) toggle.Reset(GetComponent<engine::Toggle>());
}

void ClickCard::Start() {
    engine::Toggle* t = toggle.Get();
    // The flag keeps a repeated Start from adding a second listener, which would run OnToggle
    // twice for one tap.
    if (!t || listening_) return;
    listening_ = true;
    engine::Handle<ClickCard> self(this);
    t->onValueChanged.AddListener([self](bool on) {
        if (ClickCard* c = self.Get()) c->OnToggle(on);
    });
}

void ClickCard::Initialize(const CardData& data) {
    // The card keeps its own copy, so it does not depend on how long the caller's record lives.
    cardData = CopyCardData(data);
    JoinBarGroup();
}

void ClickCard::OnEnable() {
    JoinBarGroup();
}

void ClickCard::JoinBarGroup() {
    // Made under its selection button, the card reaches the bar later: join whenever it shows.
    if (engine::Toggle* t = toggle.Get()) {
        // Every click card of the bar shares the bar's group, so only one is ever selected.
        engine::Transform* up = transform().parent();
        engine::ToggleGroup* group =
            up ? up->gameObject().GetComponentInParent<engine::ToggleGroup>() : nullptr;
        if (group) {
            group->allowSwitchOff = true;
            t->SetGroup(group);
        }
    }
}

void ClickCard::OnToggle(bool on) {
    // A press on this card at frame 100 opens the window up to frame 130. A switch-on inside it is
    // undone quietly, so no selection, sound or preview follows, and the window closes after that
    // one use.
    if (on && engine::Time::frameCount() <= skipReselectUntil_) {
        skipReselectUntil_ = 0;
        if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(false);
        return;
    }
    if (on)
        OnEnableCard();
    else
        OnDisableCard();
}

void ClickCard::OnEnableCard() {
    if (ClickCard* other = g_selected.Get(); other && other != this && other->isSelected) {
        // Switched off without notice because OnDisableCard is called by hand on the next line; a
        // notification would run it twice.
        if (engine::Toggle* t = other->toggle.Get()) t->SetIsOnWithoutNotify(false);
        other->OnDisableCard();
    }
    g_selected.Reset(this);
    isSelected = true;
    if (SoundManager* s = SoundManager::Instance()) s->CardSelectClip();
    // The card is already selected at this point: the returns from here on only leave it without a
    // preview, and placing still works.
    if (cardPreview.Get() || !cardData) return;
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool || cardData->priview.empty()) return;
    engine::SceneObject* p = pool->GetObject(cardData->priview);
    if (!p) return;
    const engine::Vec3 here = transform().position();
    const engine::Vec2 w = placement::ScreenToWorld({here.x, here.y});
    p->transform().SetPosition({w.x + placement::kPreviewOffsetX, w.y, 0});
    // The body is moved along with the transform so that both hold the same position.
    if (auto* rb = p->GetComponent<engine::Rigidbody2D>())
        rb->SetPosition({w.x + placement::kPreviewOffsetX, w.y});
    cardPreview = engine::LifeHandle(p);
}

void ClickCard::ReturnPreview() {
    // Once, and the reference cleared: the pool may hand the same object to someone else.
    if (engine::SceneObject* p = cardPreview.Get())
        if (ObjectPool* pool = ObjectPool::Instance()) pool->PushObject(p);
    cardPreview.Reset();
}

void ClickCard::OnDisableCard() {
    // Clears the shared handle only while it still points here, so a late call cannot drop another
    // card's selection.
    if (g_selected.Get() == this) g_selected.Reset();
    isSelected = false;
    ReturnPreview();
}

void ClickCard::OnDisable() {
    // Hidden while selected (the card stopped being ready, or the battle ended).
    skipReselectUntil_ = 0;
    if (engine::Toggle* t = toggle.Get(); t && t->isOn) t->SetIsOnWithoutNotify(false);
    OnDisableCard();
}

bool ClickCard::PlaceCard(engine::Transform* cell) {
    // The preview goes back before anything is checked, so a refused placement does not keep it
    // either.
    ReturnPreview();
    if (!cell || !cardData) return false;
    auto* cm = cell->gameObject().GetComponent<CellManager>();
    if (!cm) return false;
    // The control sits under the holder, and the holder under the object with the Card, hence two
    // steps up. With a shorter hierarchy the card is null.
    engine::Transform* holder = transform().parent();
    Card* card = holder && holder->parent() ? holder->parent()->gameObject().GetComponent<Card>() : nullptr;
    return placement::Place(*cardData, *cm, true, card) == placement::Result::Placed;
}

void ClickCard::Update() {
    if (!isSelected) return;
    // The preview follows a hovering mouse; on a touch screen it waits beside the card.
    if (engine::SceneObject* p = cardPreview.Get();
        p && engine::Input::mousePresent() && engine::Input::touchCount() == 0) {
        const engine::Vec2 w = placement::ScreenToWorld(engine::Input::mousePosition());
        p->transform().SetPosition({w.x, w.y, 0});
        if (auto* rb = p->GetComponent<engine::Rigidbody2D>()) rb->SetPosition(w);
    }
    if (!engine::Input::GetMouseButtonDown(0)) return;
    const engine::Vec2 screen = engine::Input::mousePosition();
    bool overUI = false;
    if (engine::EventSystem* es = engine::EventSystem::current()) {
        overUI = es->IsPointerOverUI(screen);
        if (overUI) {
            const engine::RaycastResult hit = es->Raycast(screen);
            // Two levels up is the live card's root, so a press on any part of it counts as a
            // press on this card, not just one on the control.
            engine::Transform* root = transform().parent() ? transform().parent()->parent() : nullptr;
            if (const engine::SceneObject* o = hit.gameObject.Get();
                o && root && o->transform().IsChildOf(root))
                skipReselectUntil_ = engine::Time::frameCount() + kReleaseFrames;
        }
    }
    // Switching the toggle off with notice reaches OnDisableCard through OnToggle, which returns
    // the preview; without a toggle it has to be called directly.
    if (engine::Toggle* t = toggle.Get())
        t->SetIsOn(false);
    else
        OnDisableCard();
    isSelected = false;
    // A press on the interface only deselects; a paused game places nothing.
    if (overUI || placement::GamePaused()) return;
    // found_ is a buffer reused between searches, so its contents mean nothing outside this call.
    CellManager* cell = placement::FindCell(placement::ScreenToWorld(screen), searchRadius,
                                            static_cast<unsigned>(cellLayer), found_);
    if (cell) PlaceCard(&cell->transform());
}

LW_REGISTER(ClickCard) {
    t.Field("cellLayer", &ClickCard::cellLayer);
    t.Field("toggle", &ClickCard::toggle);
    t.Field("searchRadius", &ClickCard::searchRadius);
    t.Method("OnEnableCard", &ClickCard::OnEnableCard);
    t.Method("OnDisableCard", &ClickCard::OnDisableCard);
}

}  // namespace CardManagement
