// Drawing a busy battle screen headless: 2,000 sprites over several sorting layers (a few
// flashing, most moving), 20 lines, and 200 text labels drawn by an overlay as the interface
// would, with text that does not change. Reports the time per frame and the heap allocations
// per frame after warm-up (goal 0). BM_AnimateAndTween does the same for the frame's
// animation and tween work with drawing switched off.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/art/sprite_library.h"
#include "engine/render/backend/render_backend.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/overlay_drawer.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/text_label.h"
#include "engine/tween/tween.h"

namespace drawbench {

// A defender's side of its attack animation: raises the bool on a timer, lowers it at the end.
class Attacker : public engine::Component {
    LW_COMPONENT(Attacker)
public:
    engine::Animator* animator = nullptr;
    float timer = 0;
    int releases = 0;
    // The benchmark adds the Animator after this component, so the lookup waits until Start.
    void Start() override { animator = GetComponent<engine::Animator>(); }
    void Update() override {
        // Steps by a fixed 1/60 s, the same length the benchmark passes to Frame.
        timer -= 1.f / 60;
        if (timer <= 0 && animator) {
            // 1.5 s is longer than the 0.6 s attack clip, so the bool is lowered again before the
            // next raise.
            timer = 1.5f;
            animator->SetBool(kIsAttack, true);
        }
    }
    void OnAttackState() { ++releases; }
    // Without this the bool would stay set, and the transition back to Idle, which needs it false,
    // would not be taken.
    void OnAttackStateExit() {
        if (animator) animator->SetBool(kIsAttack, false);
    }
    // Must hash the same name the controller registers with AddParameter.
    static constexpr int kIsAttack = engine::AnimatorHash("IsAttack");
};

// Clip events name their target method by string, so these names must match the ones given to
// AddEvent in BM_AnimateAndTween.
LW_REGISTER(Attacker) {
    t.Method("OnAttackState", &Attacker::OnAttackState);
    t.Method("OnAttackStateExit", &Attacker::OnAttackStateExit);
}

}  // namespace drawbench

namespace {
using namespace engine;

class LabelOverlay : public IOverlayDrawer {
public:
    explicit LabelOverlay(int count) {
        labels_.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            TextStyle style;
            style.size = 16;
            style.outline = i % 3 == 0 ? 1 : 0;
            labels_.emplace_back("金币 " + std::to_string(i * 25), style);
        }
    }
    void DrawOverlay(RenderBackend& b) override {
        for (size_t i = 0; i < labels_.size(); ++i) {
            // Ten labels to a row: number 25 sits at x = 640, y = 72. The index is also the second
            // part of the sort key.
            float x = static_cast<float>(i % 10) * 128.f, y = static_cast<float>(i / 10) * 36.f;
            labels_[i].Draw(b, {x, y, 120, 30}, {kOverlaySortLayer, static_cast<int32_t>(i)});
        }
    }
    // Sums how often the labels were rendered. The benchmark reports only the growth since
    // warm-up, which stays 0 as long as unchanged text is not rendered again.
    int renders() const {
        int n = 0;
        for (const TextLabel& l : labels_)
            n += l.renderCount();
        return n;
    }

private:
    std::vector<TextLabel> labels_;
};

// Registers the art under the names the sprites and clips ask for: bench_unit_0 to bench_unit_5
// and bench_bullet. At 48 pixels per unit, a 64-pixel figure is about 1.33 world units wide.
void DefineArt(SpriteLibrary& lib) {
    const Color colors[] = {{0.9f, 0.3f, 0.2f, 1}, {0.2f, 0.7f, 0.3f, 1}, {0.3f, 0.4f, 0.9f, 1},
                            {0.9f, 0.8f, 0.2f, 1}, {0.7f, 0.3f, 0.8f, 1}, {0.4f, 0.8f, 0.9f, 1}};
    for (int i = 0; i < 6; ++i) {
        ArtDesc d("bench_unit_" + std::to_string(i), 64, 64);
        d.pixelsPerUnit = 48;
        d.Add(ArtShape::Circle({32, 34}, 24, colors[i]).Gloss());
        d.Add(ArtShape::Eyes({32, 30}, 14, 5));
        lib.Register(d);
    }
    ArtDesc bullet("bench_bullet", 20, 20);
    bullet.pixelsPerUnit = 48;
    bullet.Add(ArtShape::Circle({10, 10}, 7, Color{1, 0.9f, 0.3f, 1}));
    lib.Register(bullet);
}

void BM_DrawSprites(benchmark::State& state) {
    EngineConfig config;
    config.headless = true;
    Engine e(config);
    RenderSystem* rs = RenderSystem::Current();
    if (!rs || !rs->backend()) {
        state.SkipWithError("no render backend");
        return;
    }
    DefineArt(*rs->sprites());

    SceneObject* camObj = CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->orthographicSize = 10;  // the battle camera's usual size
    CreateObject("Global Light")->AddComponent<Light2D>()->intensity = 0.8f;

    const int kSprites = 2000;
    std::vector<Transform*> movers;
    movers.reserve(kSprites);
    for (int i = 0; i < kSprites; ++i) {
        SceneObject* o = CreateObject("unit");
        // Multiplying and wrapping scatters the sprites without random numbers, the same way on
        // each run: i = 10 gives x = -8, y = -3. x stays within -15 to 14.9 and y within -8 to
        // 7.9.
        float x = -15.f + static_cast<float>((i * 37) % 300) * 0.1f;
        float y = -8.f + static_cast<float>((i * 53) % 160) * 0.1f;
        o->transform().SetPosition({x, y, 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        // One sprite in four is a bullet, 500 in all; the others share two neighbouring layers.
        const bool bullet = i % 4 == 3;
        r->SetSprite(bullet ? std::string("bench_bullet") : "bench_unit_" + std::to_string(i % 6));
        r->sortingLayer.value =
            static_cast<int16_t>(bullet ? SortingLayers::kBullet : SortingLayers::kCharacter + i % 2);
        r->sortingOrder = i % 6;
        r->flipX = i % 5 == 0;
        if (i % 20 == 0) r->SetMaterialFloat(MaterialProperties::kFlash, 0.6f);
        movers.push_back(&o->transform());
    }
    for (int i = 0; i < 20; ++i) {
        auto* l = CreateObject("bolt")->AddComponent<LineRenderer>();
        float x = -12.f + static_cast<float>(i) * 1.2f;
        l->positions = {{x, 8, 0}, {x + 0.6f, 4, 0}, {x - 0.4f, 1, 0}, {x + 0.3f, -3, 0}, {x, -7, 0}};
        l->SetWidth(0.15f);
        l->sortingLayer.value = SortingLayers::kEffect;
    }
    LabelOverlay overlay(200);
    rs->AddOverlayDrawer(&overlay);

    // Of the sprites that move, even indices drift left and odd ones right. Wrapping from one edge
    // to the other keeps them between -15 and 15 however many frames the benchmark runs.
    auto moveAll = [&](int frame) {
        for (int i = 0; i < kSprites; i += 1) {
            if (i % 3 == 0) continue;  // some stand still, like defenders
            Vec3 p = movers[static_cast<size_t>(i)]->localPosition();
            p.x += (i % 2 ? 0.02f : -0.02f);
            if (p.x > 15) p.x = -15;
            if (p.x < -15) p.x = 15;
            movers[static_cast<size_t>(i)]->SetLocalPosition(p);
        }
        (void)frame;
    };
    // One second of frames before the baselines below, so that first-time allocations and text
    // rendering are not counted.
    for (int i = 0; i < 60; ++i) {
        moveAll(i);
        e.Frame(1.f / 60);
    }
    const int rendersAfterWarmup = overlay.renders();
    const uint64_t before = bench::AllocationCount();
    int frames = 0;
    for (auto _ : state) {
        moveAll(frames);
        e.Frame(1.f / 60);
        ++frames;
    }
    // Read before the counters are filled, since adding to that map allocates as well.
    const uint64_t allocs = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0.0;
    state.counters["sprites_drawn"] = static_cast<double>(rs->stats().sprites);
    state.counters["text_relayouts"] = overlay.renders() - rendersAfterWarmup;
    // The overlay is destroyed before the engine, which must not be left with a pointer to it.
    rs->RemoveOverlayDrawer(&overlay);
}
BENCHMARK(BM_DrawSprites)->Unit(benchmark::kMillisecond);

// A projectile that flies a three-point arc and, on landing, starts the next one.
struct Lobber {
    SceneObject* obj = nullptr;
    int landings = 0;
    // Flies to the other side and repeats: from (-6, 2) the waypoints are (-6, 3), (0, 6) and (6,
    // 2), and the next throw heads back to -6. The callback captures this, so a Lobber must not
    // move in memory while its tween runs.
    void Throw() {
        const Vec3 from = obj->transform().position();
        const Vec3 to{from.x > 0 ? -6.f : 6.f, from.y, 0};
        const Vec3 top{(from.x + to.x) * 0.5f, from.y + 4, 0};
        Tween::MovePath(*obj, {Vec3{from.x, from.y + 1, 0}, top, to}, 0.5f).OnComplete([this] {
            ++landings;
            Throw();
        });
    }
};

void BM_AnimateAndTween(benchmark::State& state) {
    EngineConfig config;
    config.headless = true;
    Engine e(config);
    RenderSystem* rs = RenderSystem::Current();
    // Unlike BM_DrawSprites, this goes on without a render system, as only animation and tween
    // work is timed.
    if (rs) {
        rs->SetDrawingEnabled(false);
        DefineArt(*rs->sprites());
    }
    AnimatorController controller;
    const int isAttack = controller.AddParameter("IsAttack", AnimatorParameterType::Bool);
    AnimationClip idle;
    idle.name = "Idle";
    idle.loop = true;
    idle.length = 1;
    idle.AddTrack(AnimProperty::Sprite).SpriteKey(0, "bench_unit_0").SpriteKey(0.5f, "bench_unit_1");
    AnimationTrack& bob = idle.AddTrack(AnimProperty::Position, "Body");
    bob.mask = 2;
    bob.Key(0, 0, 0).Key(0.5f, 0, 0.2f).Key(1, 0, 0);
    AnimationClip attack;
    attack.name = "Attack";
    attack.length = 0.6f;
    attack.AddTrack(AnimProperty::Sprite).SpriteKey(0, "bench_unit_2").SpriteKey(0.3f, "bench_unit_3");
    attack.AddTrack(AnimProperty::Scale, "Body").Key(0, 1, 1, 1).Key(0.3f, 1.2f, 0.8f, 1).Key(0.6f, 1, 1, 1);
    // The event at 0.3 s counts a release, and the one at 0.6 s, the clip's end, clears IsAttack
    // so that the state returns to Idle.
    attack.AddEvent(0.3f, "OnAttackState").AddEvent(0.6f, "OnAttackStateExit");
    const int idleS = controller.AddState("Idle", controller.AddClip(idle));
    const int attackS = controller.AddState("Attack", controller.AddClip(attack));
    controller.AddTransition(idleS, attackS).When(isAttack, AnimatorConditionMode::If);
    controller.AddTransition(attackS, idleS).When(isAttack, AnimatorConditionMode::IfNot);

    std::vector<drawbench::Attacker*> attackers;
    for (int i = 0; i < 500; ++i) {
        SceneObject* o = CreateObject("defender");
        o->AddComponent<SpriteRenderer>();
        CreateObject("Body", &o->transform())->AddComponent<SpriteRenderer>();
        auto* a = o->AddComponent<drawbench::Attacker>();
        // Spreads the first attacks over 90 frames, from 0 to 1.48 s, so the 500 animators do not
        // all change state together.
        a->timer = static_cast<float>(i % 90) / 60.f;
        o->AddComponent<Animator>()->SetController(&controller);
        attackers.push_back(a);
    }
    // Made at full size and never resized, because each pending callback holds its Lobber's
    // address.
    std::vector<Lobber> lobbers(200);
    for (size_t i = 0; i < lobbers.size(); ++i) {
        lobbers[i].obj = CreateObject("bullet");
        lobbers[i].obj->transform().SetPosition({-6, static_cast<float>(i % 12) - 6, 0});
        lobbers[i].Throw();
    }
    // Four seconds of warm-up, longer than the 1.5 s attack cycle and the 0.5 s flights, so each
    // has repeated before counting starts.
    for (int i = 0; i < 240; ++i)
        e.Frame(1.f / 60);
    const uint64_t before = bench::AllocationCount();
    int frames = 0;
    for (auto _ : state) {
        e.Frame(1.f / 60);
        ++frames;
    }
    const uint64_t allocs = bench::AllocationCount() - before;
    // These totals include the warm-up, unlike the allocation count; they show that events and
    // callbacks really fired.
    int releases = 0, landings = 0;
    for (auto* a : attackers)
        releases += a->releases;
    for (const Lobber& l : lobbers)
        landings += l.landings;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0.0;
    state.counters["releases"] = releases;
    state.counters["landings"] = landings;
}
BENCHMARK(BM_AnimateAndTween)->Unit(benchmark::kMicrosecond);

}  // namespace
