#pragma once
// The engine's demo scene ("--scene demo"): a board whose cells light up under the pointer,
// animated figures, a button that switches a greeting between Chinese and English, and a
// day/night slider. It exercises drawing, interface, input, sound and animation together.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/templates.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace demo {

// One board cell: lights its highlight while a pointer is over it.
class DemoCell : public engine::Component {
    LW_COMPONENT(DemoCell)
public:
    engine::Handle<engine::SpriteRenderer> highlight;
    void SetLit(bool lit);
    bool HandlesPointer() const override { return true; }
    void OnPointerEnter(const engine::PointerEventData&) override;
    void OnPointerExit(const engine::PointerEventData&) override;
    void OnPointerClick(const engine::PointerEventData&) override;

private:
    const engine::AudioClip* click_ = nullptr;
    void Awake() override;
};

// Lays out the board from a cell template and lets the world receive pointer events. Until
// someone moves a pointer it shows a lit cell wandering over the board, so a headless
// screenshot shows the highlight too.
class DemoBoard : public engine::Component {
    LW_COMPONENT(DemoBoard)
public:
    engine::TemplateRef cellTemplate;
    int rows = 4;
    int columns = 6;
    float spacing = 3;

    void Start() override;
    void Update() override;

private:
    std::vector<engine::Handle<DemoCell>> cells_;
    int lit_ = -1;
    bool pointerSeen_ = false;
};

// An animated figure; its attack animation calls OnAttackState at the hit frame.
class DemoFigure : public engine::Component {
    LW_COMPONENT(DemoFigure)
public:
    float shotDistance = 6;
    void OnAttackState();

private:
    void Awake() override;
    const engine::AudioClip* shot_ = nullptr;
    engine::Handle<engine::SceneObject> bullet_;
};

// Switches its label between the two greetings on each click, with a click sound.
class DemoLanguageButton : public engine::Component {
    LW_COMPONENT(DemoLanguageButton)
public:
    engine::Handle<engine::Text> label;
    std::string chinese = "你好，守卫者！";
    std::string english = "Hello, warden!";
    void Toggle();

private:
    void Awake() override;
    bool english_ = false;
    const engine::AudioClip* click_ = nullptr;
};

// Follows a slider with the global light: 1 is noon, 0.03 deep night (the interface stays lit).
class DemoDayNight : public engine::Component {
    LW_COMPONENT(DemoDayNight)
public:
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Text> label;
    void Update() override;

private:
    int shownPercent_ = -1;
};

}  // namespace demo
