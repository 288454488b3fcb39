/*
 * Runs a small scene whose pieces react to input. The board builds its cells from a template in
 * Start and installs a world raycaster that finds the collider under the pointer; until a pointer
 * is used, it lights the cells itself, one at a time. The figure, the cells and the button fetch
 * their sounds once in Awake and check them before playing. Scene references are resolved at each
 * use, so an unset one just skips that step.
 */
#include "app/demo_components.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clips.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"

namespace demo {
using namespace engine;

LW_REGISTER(DemoCell) {
    t.Field("highlight", &DemoCell::highlight);
}
LW_REGISTER(DemoBoard) {
    t.Field("cellTemplate", &DemoBoard::cellTemplate);
    t.Field("rows", &DemoBoard::rows);
    t.Field("columns", &DemoBoard::columns);
    t.Field("spacing", &DemoBoard::spacing);
}
LW_REGISTER(DemoFigure) {
    t.Field("shotDistance", &DemoFigure::shotDistance);
    t.Method("OnAttackState", &DemoFigure::OnAttackState);
}
LW_REGISTER(DemoLanguageButton) {
    t.Field("label", &DemoLanguageButton::label);
    t.Field("chinese", &DemoLanguageButton::chinese);
    t.Field("english", &DemoLanguageButton::english);
    t.Method("Toggle", &DemoLanguageButton::Toggle);
}
LW_REGISTER(DemoDayNight) {
    t.Field("slider", &DemoDayNight::slider);
    t.Field("label", &DemoDayNight::label);
}

void DemoCell::Awake() {
    click_ = AudioClips::Get("AudioClip/卡牌放置音效");
}

void DemoCell::SetLit(bool lit) {
    if (SpriteRenderer* h = highlight.Get()) h->color.a = lit ? 0.45f : 0.f;
}
void DemoCell::OnPointerEnter(const PointerEventData&) {
    SetLit(true);
}
void DemoCell::OnPointerExit(const PointerEventData&) {
    SetLit(false);
}
void DemoCell::OnPointerClick(const PointerEventData&) {
    if (click_) Audio::Backend().Play(*click_, 1.f, false);
}

void DemoBoard::Start() {
    const SceneObject* proto = cellTemplate.Get();
    if (!proto) return;
    Vec3 origin = transform().position();
    // Centres the grid on the board: 6 columns at spacing 3 give x0 = -7.5, and 4 rows give y0 =
    // -4.5.
    float x0 = -(columns - 1) * spacing / 2, y0 = -(rows - 1) * spacing / 2;
    cells_.reserve(static_cast<size_t>(rows * columns));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            Vec3 p = origin + Vec3{x0 + c * spacing, y0 + r * spacing, 0};
            SceneObject* cell = Instantiate(*proto, p, &transform());
            if (auto* sr = cell->GetComponent<SpriteRenderer>())
                sr->SetSprite((r + c) % 2 ? "Cell_Dark" : "Cell_Light");
            // Cells are stored row by row, so row r, column c has index r * columns + c.
            cells_.push_back(Handle<DemoCell>(cell->GetComponent<DemoCell>()));
        }
    if (EventSystem* es = EventSystem::current())
        es->SetWorldRaycaster([](Vec2 screen) -> SceneObject* {
            // Captures nothing and looks the camera up on each call, so it holds no pointer to
            // this board.
            Camera* cam = Camera::main();
            if (!cam) return nullptr;
            Collider2D* hit = Physics2D::OverlapPoint(cam->ScreenToWorldPoint(screen).xy());
            return hit ? &hit->gameObject() : nullptr;
        });
}

void DemoBoard::Update() {
    // A mouse position of exactly (0, 0) counts as not moved yet. Once set, the flag is never
    // cleared.
    if (Input::GetMouseButton(0) || Input::touchCount() > 0 || Input::mousePosition() != Vec2{})
        pointerSeen_ = true;
    if (pointerSeen_ || cells_.empty()) {
        if (lit_ >= 0 && lit_ < static_cast<int>(cells_.size()))
            if (DemoCell* c = cells_[lit_].Get()) c->SetLit(false);
        lit_ = -1;
        return;
    }
    // Attract mode: one lit cell walks the board, a cell per half second of real time.
    int next = static_cast<int>(Time::unscaledTime() * 2) % static_cast<int>(cells_.size());
    if (next == lit_) return;
    if (lit_ >= 0)
        if (DemoCell* c = cells_[lit_].Get()) c->SetLit(false);
    lit_ = next;
    if (DemoCell* c = cells_[lit_].Get()) c->SetLit(true);
}

void DemoFigure::Awake() {
    shot_ = AudioClips::Get("AudioClip/attack_Character1");
    if (Transform* b = transform().Find("Bullet")) bullet_ = Handle<SceneObject>(&b->gameObject());
}

void DemoFigure::OnAttackState() {
    if (shot_) Audio::Backend().Play(*shot_, 0.6f, false);
    SceneObject* b = bullet_.Get();
    if (!b) return;
    // For a figure at the origin and a shotDistance of 6, the bullet starts at (0.8, 0.6), rises
    // through (3.8, 1.0) and ends at (6.8, 0.6).
    Vec3 start = transform().position() + Vec3{0.8f, 0.6f, 0};
    b->transform().SetPosition(start);
    b->SetActive(true);
    // The callback keeps a handle, because the bullet may be destroyed before the half second is
    // over.
    Handle<SceneObject> hb(b);
    Tween::MovePath(*b, {start + Vec3{shotDistance * 0.5f, 0.4f, 0}, start + Vec3{shotDistance, 0, 0}}, 0.5f)
        .OnComplete([hb] {
            if (SceneObject* o = hb.Get()) o->SetActive(false);
        });
}

void DemoLanguageButton::Awake() {
    click_ = AudioClips::Get("AudioClip/按钮点击");
}

void DemoLanguageButton::Toggle() {
    english_ = !english_;
    if (Text* t = label.Get()) t->SetText(english_ ? english : chinese);
    if (click_) Audio::Backend().Play(*click_, 1.f, false);
}

void DemoDayNight::Update() {
    Slider* s = slider.Get();
    if (!s) return;
    float v = s->value;
    Light2D::SetGlobalIntensity(0.03f + 0.97f * v);
    int percent = static_cast<int>(std::lround(v * 100));
    // The label is rewritten only when the rounded percentage changes; shownPercent_ starts at -1,
    // so the first update writes it. A value of 0.5 gives 50, still night, and 0.51 gives day.
    if (percent != shownPercent_) {
        shownPercent_ = percent;
        if (Text* t = label.Get()) t->SetText(percent > 50 ? "白天 Day" : "夜晚 Night");
    }
}

}  // namespace demo
