/*
 * Takes one card between the choosing panel and the bar: it fills the card's pictures from a
 * record, shows one state at a time and moves the card between parents. Initialize must come
 * first, since it finds the state children that the transitions switch and remembers the parent
 * that RemoveCard flies back to. AddCard and RemoveCard go through StartFlight and the
 * MoveToTarget routine, while MoveCard skips the flight. A completed move ends in Land, which sets
 * the parent, resets the local pose and decides whether the card stays visible.
 */
#include "game/cards/card_template.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cards/card.h"
#include "game/cards/click_card.h"
#include "game/cards/drag_card.h"
#include "game/data/card_data.h"
#include "game/sound/sound_manager.h"

namespace CardManagement {
namespace {
void SetIcon(engine::SceneObject* o, const std::string& icon) {
    // An empty icon name keeps the picture that the template already has.
    if (!o || icon.empty()) return;
    if (auto* img = o->GetComponent<engine::Image>()) img->SetSprite(icon);
}
engine::SceneObject* Find(engine::Transform& t, const char* name) {
    engine::Transform* c = t.Find(name);
    return c ? &c->gameObject() : nullptr;
}
}  // namespace

Card* CardTemplate::card() const {
    engine::SceneObject* e = enableState.Get();
    return e ? e->GetComponent<Card>() : nullptr;
}

void CardTemplate::Initialize(const CardData& data, int placeModeIndex) {
    engine::Transform* parent = transform().parent();
    // Taken before any move, so this is where the card was made; for a card made by CardBar::Build
    // it is the slot itself.
    initialParent.Reset(parent ? &parent->gameObject() : nullptr);
    id = data.id;
    enableState.Reset(Find(transform(), "EnableState"));
    selectedState.Reset(Find(transform(), "SelectedState"));
    disableState.Reset(Find(transform(), "DisableState"));
    if (engine::SceneObject* e = enableState.Get()) {
        if (Card* c = e->GetComponent<Card>()) c->Initialize(data, placeModeIndex);
        if (engine::Transform* holder = e->transform().GetChild(0)) {
            // Mode 1 picks the click control and any other value the drag control; only the picked
            // one receives the record and the icon.
            engine::SceneObject* control = Find(*holder, placeModeIndex == 1 ? "ClickCard" : "DragCard");
            if (control) {
                if (auto* cc = control->GetComponent<ClickCard>()) cc->Initialize(data);
                if (auto* dc = control->GetComponent<DragCard>()) dc->Initialize(data);
                SetIcon(control, data.icon);
            }
        }
        if (engine::Transform* gray = e->transform().GetChild(1)) SetIcon(&gray->gameObject(), data.icon);
        if (engine::Transform* label = e->transform().GetChild(2))
            if (auto* t = label->gameObject().GetComponent<engine::Text>()) t->SetNumber(data.price);
    }
    SetIcon(selectedState.Get(), data.icon);
    SetIcon(disableState.Get(), data.icon);
    if (engine::SceneObject* s = selectedState.Get())
        if (auto* b = s->GetComponent<engine::Button>()) {
            // The listener holds a handle instead of a bare pointer, so a click that arrives after
            // the card is gone does nothing.
            engine::Handle<CardTemplate> self(this);
            b->onClick.AddListener([self] {
                if (CardTemplate* c = self.Get()) c->RemoveCard();
            });
        }
    TransitionToSelectingState();
}

void CardTemplate::ShowOnly(const engine::Handle<engine::SceneObject>& which) {
    // The match is by address, so `which` must be one of the three members themselves: a copy of a
    // handle would match none and hide all three pictures.
    for (auto* h : {&selectedState, &enableState, &disableState})
        if (engine::SceneObject* o = h->Get()) o->SetActive(h == &which);
}

void CardTemplate::TransitionToSelectingState() {
    ShowOnly(selectedState);
}

void CardTemplate::TransitionToEnableState() {
    ShowOnly(enableState);
    // A new day or a new battle starts with a full cooldown, never with a card left ready.
    if (Card* c = card()) c->TransitionToCooling();
}

void CardTemplate::TransitionToDisableState() {
    ShowOnly(disableState);
}

void CardTemplate::Land(engine::Transform* target, bool isShow) {
    flying_ = false;
    // Without a target the card keeps its present parent and only its pose and visibility change.
    if (target) transform().SetParent(target, false);
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalScale({1, 1, 1});
    gameObject().SetActive(isShow);
}

void CardTemplate::StartFlight(engine::Transform* target, bool isShow) {
    StopRoutine("MoveToTarget");  // one flight at a time: a new move replaces the old
    if (!target) return;
    // A card that is not active in the hierarchy skips the flight and takes its final place at
    // once.
    if (!gameObject().activeInHierarchy()) {
        Land(target, isShow);
        return;
    }
    StartRoutine("MoveToTarget",
                 MoveToTarget(engine::Handle<engine::SceneObject>(&target->gameObject()), isShow));
}

engine::Routine CardTemplate::MoveToTarget(engine::Handle<engine::SceneObject> target, bool isShow) {
    flying_ = true;
    // Above both panels while it flies: the fourth ancestor is the top layer of the screen.
    engine::Transform* top = &transform();
    for (int i = 0; i < 4 && top->parent(); ++i)
        top = top->parent();
    if (top != &transform()) transform().SetParent(top, true);
    // Read after the change of parent, so the path starts from where the card stands under the top
    // layer.
    const engine::Vec3 start = transform().position();
    float elapsed = 0;
    while (elapsed < kFlightTime) {
        // The target is looked up again each frame: the card follows a slot that moves, and the
        // flight ends early if the slot is destroyed.
        engine::SceneObject* t = target.Get();
        if (!t) break;
        const engine::Vec3 end = t->transform().position();
        // With a flight of 0.1 s and frames of 0.04 s, k is 0, 0.4 and 0.8; then elapsed reaches
        // 0.12, the loop ends and Land sets the exact final position.
        const float k = engine::Mathf::Clamp01(elapsed / kFlightTime);
        transform().SetPosition(start + (end - start) * k);
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    engine::SceneObject* t = target.Get();
    Land(t ? &t->transform() : nullptr, isShow);
}

void CardTemplate::AddCard(engine::Transform* cardBar) {
    // An earlier RemoveCard may have hidden the card, and a hidden card would land at once instead
    // of flying.
    gameObject().SetActive(true);
    StartFlight(cardBar, true);
}

void CardTemplate::MoveCard(engine::Transform* cardBar) {
    StopRoutine("MoveToTarget");
    Land(cardBar, true);
}

void CardTemplate::RemoveCard() {
    if (SoundManager* s = SoundManager::Instance()) s->ButtonClickClip();
    engine::SceneObject* home = initialParent.Get();
    // The false hides the card once it is home.
    StartFlight(home ? &home->transform() : nullptr, false);
}

LW_REGISTER(CardTemplate) {
    t.Method("TransitionToSelectingState", &CardTemplate::TransitionToSelectingState);
    t.Method("TransitionToEnableState", &CardTemplate::TransitionToEnableState);
    t.Method("TransitionToDisableState", &CardTemplate::TransitionToDisableState);
    t.Method("RemoveCard", &CardTemplate::RemoveCard);
}

}  // namespace CardManagement
