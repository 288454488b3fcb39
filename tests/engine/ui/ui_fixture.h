#pragma once
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_system.h"

namespace uitest {

constexpr float kDt = 1.f / 60;

// Writes every pointer event it gets into a shared log as "<name>:<event>".
class PointerLog : public engine::Component {
public:
    PointerLog(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    bool HandlesPointer() const override { return true; }
    void OnPointerEnter(const engine::PointerEventData&) override { Put("enter"); }
    void OnPointerExit(const engine::PointerEventData&) override { Put("exit"); }
    void OnPointerDown(const engine::PointerEventData& e) override {
        Put("down");
        lastPointer = e.pointerId;
    }
    void OnPointerUp(const engine::PointerEventData&) override { Put("up"); }
    void OnPointerClick(const engine::PointerEventData& e) override {
        Put("click");
        lastClickCount = e.clickCount;
    }
    void OnBeginDrag(const engine::PointerEventData&) override { Put("begin-drag"); }
    void OnDrag(const engine::PointerEventData& e) override {
        Put("drag");
        lastDragPosition = e.position;
    }
    void OnEndDrag(const engine::PointerEventData&) override { Put("end-drag"); }
    int lastPointer = -99;
    int lastClickCount = 0;
    engine::Vec2 lastDragPosition;

private:
    void Put(const char* what) { log_->push_back(name_ + ":" + what); }
    std::vector<std::string>* log_;
    std::string name_;
};

// What a frame would draw, piece by piece.
class RecordingPainter : public engine::UiPainter {
public:
    struct Piece {
        engine::ScreenRect dst;
        engine::Color color;
        bool text = false;
        bool clipped = false;
        engine::ScreenRect clip;
    };
    void Quad(const engine::UiQuad& q) override {
        pieces.push_back({q.dst, q.color, false, clipped_, clip_});
    }
    void Sliced(const engine::UiQuad& q, engine::SliceBorder, float) override { Quad(q); }
    void Radial(const engine::UiQuad& q, float fraction, float startDeg, bool clockwise) override {
        Quad(q);
        radial.push_back({fraction, startDeg, clockwise ? 1.f : 0.f});
    }
    std::vector<engine::Vec3> radial;  // fraction, start, clockwise
    void Label(engine::TextLabel&, const engine::ScreenRect& box, float alpha, float) override {
        pieces.push_back({box, {1, 1, 1, alpha}, true, clipped_, clip_});
    }
    void SetClip(const engine::ScreenRect* c) override {
        clipped_ = c != nullptr;
        if (c) clip_ = *c;
    }
    std::vector<Piece> pieces;

private:
    bool clipped_ = false;
    engine::ScreenRect clip_;
};

// An engine with one canvas at the reference size (one canvas unit = one screen pixel).
struct UiFixture {
    std::vector<std::string> log;  // outlives the engine, whose teardown may still send exits
    engine::Engine engine;
    engine::SceneObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::InputFeed& feed;

    UiFixture();
    // A rectangle pinned to its parent's bottom-left corner: (x, y) is its own bottom-left
    // corner in the parent, so under the canvas it is in screen pixels.
    engine::SceneObject* Element(const char* name, engine::UiRect r, engine::SceneObject* parent = nullptr,
                                 bool image = true);
    engine::Button* MakeButton(const char* name, engine::UiRect r, int* clicks,
                               engine::SceneObject* parent = nullptr);
    engine::SceneObject* NewCanvas(const char* name, int sortingOrder);
    PointerLog* Log(engine::SceneObject* o, const char* name);
    void Step(int frames = 1) { engine.Step(frames, kDt); }
    engine::EventSystem& events() { return engine::UiSystem::current()->events(); }
};

}  // namespace uitest
