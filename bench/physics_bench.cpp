// A board-sized physics load: 72 static defenders with trigger areas, 300 walking enemies,
// 1,000 flying projectile triggers and one detection ray per defender per frame, through
// the engine and, for comparison, through a bare Box2D world doing the same work.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"

using namespace engine;

namespace {

constexpr int kRows = 6, kCols = 12, kEnemies = 300, kBolts = 1000;
// The field is 40 units wide. A bolt at speed 10 crosses it in 4 seconds, which is as long as the
// warm-ups below: 240 frames of 1/60 s or 200 steps of 0.02 s.
constexpr float kLeft = -18, kRight = 22, kWidth = kRight - kLeft;
constexpr float kEnemySpeed = 1, kBoltSpeed = 10, kRayLength = 36;
constexpr int kCharacterLayer = 9, kEnemyLayer = 10, kBulletLayer = 11;
constexpr float kStep = 0.02f;

// Six rows run from y = -7.5 to 7.5, centred on 0.
float RowY(int r) {
    return -7.5f + 3.f * static_cast<float>(r);
}
// Twelve columns run from x = -16 to 17, inside kLeft and kRight.
float ColX(int c) {
    return -16.f + 3.f * static_cast<float>(c);
}

// Repeatable numbers from a fixed seed. The engine board and the bare board each start a new one
// and draw in the same order, so their movers begin at the same places.
struct Lcg {
    uint32_t s = 12345;
    float Next() {  // [0, 1)
        s = s * 1664525u + 1013904223u;
        // The 24 bits left after the shift fit a float exactly, so the largest result is 16777215
        // / 16777216 and 1 is never returned.
        return static_cast<float>(s >> 8) / 16777216.f;
    }
};

struct Counts {
    uint64_t enters = 0, stays = 0, exits = 0, rayHits = 0;
};
// Totals since the last reset. The engine benchmarks clear them after warming up and divide them
// by the iteration count.
Counts g_counts;

// Every trigger callback is counted: the dispatch reaches a real component each time.
class Counter : public Component {
public:
    void OnTriggerEnter2D(Collider2D&) override { ++g_counts.enters; }
    void OnTriggerStay2D(Collider2D&) override { ++g_counts.stays; }
    void OnTriggerExit2D(Collider2D&) override { ++g_counts.exits; }
};

class Defender final : public Counter {
public:
    void Update() override {
        Vec2 p = transform().position().xy();
        // The mask admits the enemy layer alone, so neither defenders nor bolts can stop the ray.
        // A ray adds at most one hit, however many enemies stand in the row.
        if (Physics2D::Raycast(p, {1, 0}, kRayLength, 1u << kEnemyLayer, StartInColliders::Ignore))
            ++g_counts.rayHits;
    }
};

// Walks left along its row at a velocity rewritten each frame, and comes back in at the right.
class Walker final : public Counter {
public:
    Rigidbody2D* rb = nullptr;
    // Looked up once, so the Rigidbody2D must already be on the object; BuildBoard adds it before
    // this component.
    void Awake() override { rb = GetComponent<Rigidbody2D>(); }
    void Update() override {
        rb->SetVelocity({-kEnemySpeed, 0});
        Vec2 p = rb->position();
        // Shifting by the whole width, rather than jumping to kRight, keeps the overshoot: x =
        // -18.25 becomes 21.75. The spacing between walkers therefore survives the wrap.
        if (p.x < kLeft) rb->SetPosition({p.x + kWidth, p.y});
    }
};

// The mirror image of Walker: it flies right and comes back in at the left. Its velocity is set
// once in BuildBoard, since a kinematic body keeps it.
class Bolt final : public Counter {
public:
    Rigidbody2D* rb = nullptr;
    void Awake() override { rb = GetComponent<Rigidbody2D>(); }
    void Update() override {
        Vec2 p = rb->position();
        if (p.x > kRight) rb->SetPosition({p.x - kWidth, p.y});
    }
};

// Non-owning pointers and ray origins for the benchmark that moves the bodies itself. They are
// usable only while the engine they were built under is alive.
struct Board {
    std::vector<Rigidbody2D*> enemies, bolts;
    std::vector<Vec2> eyes;
};

// With withBehaviour, the components wrap the movers and cast the rays in Update. Without it each
// object gets a plain Counter, and the caller must do that work through the returned lists.
Board BuildBoard(bool withBehaviour) {
    Board b;
    // Among these three layers, character against enemy and enemy against bullet stay enabled. The
    // category and mask bits in BM_BareBox2DStep allow the same pairs, so change both together.
    Physics2D::IgnoreLayerCollision(kCharacterLayer, kCharacterLayer);
    Physics2D::IgnoreLayerCollision(kCharacterLayer, kBulletLayer);
    Physics2D::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer);
    Physics2D::IgnoreLayerCollision(kBulletLayer, kBulletLayer);
    Lcg rng;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            SceneObject* o = CreateObject("Defender");
            // Each object is put together while inactive and switched on once its layer, position
            // and components are set, so it goes live in its finished state.
            o->SetActive(false);
            o->SetLayer(kCharacterLayer);
            o->transform().SetPosition({ColX(c), RowY(r), 0});
            if (withBehaviour)
                o->AddComponent<Defender>();
            else
                o->AddComponent<Counter>();
            auto* box = o->AddComponent<BoxCollider2D>();
            box->size = {2, 2};
            box->isTrigger = true;
            o->SetActive(true);
            b.eyes.push_back({ColX(c), RowY(r)});
        }
    for (int i = 0; i < kEnemies; ++i) {
        SceneObject* o = CreateObject("Enemy");
        o->SetActive(false);
        o->SetLayer(kEnemyLayer);
        // Dealt to the rows in turn, 50 to each. The offset added to y below lies within 0.2 of
        // the row's middle.
        int row = i % kRows;
        o->transform().SetPosition({kLeft + kWidth * rng.Next(), RowY(row) + 0.4f * (rng.Next() - 0.5f), 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        rb->fixedRotation = true;
        // Without a Walker this one call keeps the enemy moving, because gravity is off and its
        // collider is a trigger.
        rb->SetVelocity({-kEnemySpeed, 0});
        if (withBehaviour)
            o->AddComponent<Walker>();
        else
            o->AddComponent<Counter>();
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {1, 1.6f};
        box->isTrigger = true;
        o->SetActive(true);
        b.enemies.push_back(rb);
    }
    for (int i = 0; i < kBolts; ++i) {
        SceneObject* o = CreateObject("Bolt");
        o->SetActive(false);
        o->SetLayer(kBulletLayer);
        int row = i % kRows;
        // Enemy boxes reach 0.8 from a centre at most 0.2 off the row, so they cover at least 0.6
        // either side of it. A bolt spans 0 to 0.4 above the row and so meets every enemy it
        // passes there.
        o->transform().SetPosition({kLeft + kWidth * rng.Next(), RowY(row) + 0.2f, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->bodyType = RigidbodyType2D::Kinematic;
        rb->SetVelocity({kBoltSpeed, 0});
        if (withBehaviour)
            o->AddComponent<Bolt>();
        else
            o->AddComponent<Counter>();
        auto* circle = o->AddComponent<CircleCollider2D>();
        circle->radius = 0.2f;
        circle->isTrigger = true;
        o->SetActive(true);
        b.bolts.push_back(rb);
    }
    return b;
}

// Times whole engine frames, component updates and callbacks included, where BM_EnginePhysicsStep
// drives the physics system alone.
void BM_BoardFrame(benchmark::State& state) {
    Engine e;
    BuildBoard(true);
    for (int i = 0; i < 240; ++i)
        e.Frame(1.f / 60);  // warm up: every pool and list at its size
    g_counts = {};
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        e.Frame(1.f / 60);
    // Read before the counters are filled in, since adding entries to that map allocates through
    // the counted operator new.
    const uint64_t allocs = bench::AllocationCount() - before;
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
    state.counters["stays_per_frame"] = static_cast<double>(g_counts.stays) / frames;
    state.counters["ray_hits_per_frame"] = static_cast<double>(g_counts.rayHits) / frames;
    // A snapshot after the last frame, not a mean over frames like the others.
    state.counters["touching"] = static_cast<double>(e.subsystem<PhysicsSystem>()->touchingPairCount());
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);

void BM_EnginePhysicsStep(benchmark::State& state) {
    Engine e;
    Board b = BuildBoard(false);
    PhysicsSystem& phys = *e.subsystem<PhysicsSystem>();
    // Does by hand what Walker, Bolt and Defender do in Update. The rays come last, so they see
    // the positions the step has just produced.
    auto step = [&] {
        for (Rigidbody2D* rb : b.enemies) {
            Vec2 p = rb->position();
            if (p.x < kLeft) rb->SetPosition({p.x + kWidth, p.y});
        }
        for (Rigidbody2D* rb : b.bolts) {
            Vec2 p = rb->position();
            if (p.x > kRight) rb->SetPosition({p.x - kWidth, p.y});
        }
        phys.FixedStep(kStep);
        phys.AfterFixedStep();
        for (Vec2 eye : b.eyes)
            if (Physics2D::Raycast(eye, {1, 0}, kRayLength, 1u << kEnemyLayer, StartInColliders::Ignore))
                ++g_counts.rayHits;
    };
    for (int i = 0; i < 200; ++i)
        step();
    g_counts = {};
    // The lambda only reads the Board's vectors, so what is counted from here comes from the
    // engine calls.
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        step();
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(bench::AllocationCount() - before) / steps;
    state.counters["stays_per_step"] = static_cast<double>(g_counts.stays) / steps;
    state.counters["ray_hits_per_step"] = static_cast<double>(g_counts.rayHits) / steps;
}
BENCHMARK(BM_EnginePhysicsStep)->Unit(benchmark::kMicrosecond);

// ---- the same board written directly against Box2D ----

// Records begins and ends as a game would have to, to hand them out after the step.
class BareListener final : public b2ContactListener {
public:
    // The callbacks run inside b2World::Step, while the world is locked, so they only note the
    // pair. The pointers hold as long as the fixtures do, and the benchmark destroys none between
    // steps.
    struct Event {
        b2Fixture *a, *b;
        bool begin;
    };
    // clear() keeps the capacity, so push_back allocates only if a single step brings more than
    // 8192 events.
    BareListener() { events.reserve(8192); }
    void BeginContact(b2Contact* c) override { events.push_back({c->GetFixtureA(), c->GetFixtureB(), true}); }
    void EndContact(b2Contact* c) override { events.push_back({c->GetFixtureA(), c->GetFixtureB(), false}); }
    std::vector<Event> events;
};

class BareRay final : public b2RayCastCallback {
public:
    // Returning -1 makes Box2D pass over the fixture and go on. Returning the fraction cuts the
    // ray at this hit, so a later report can only be nearer and the last hit stored is the
    // nearest, whatever order the fixtures come in.
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        if (!(f->GetFilterData().categoryBits & mask)) return -1;
        hit = f;
        return fraction;
    }
    uint16_t mask = 0;
    b2Fixture* hit = nullptr;
};

// Box2D categories have 16 bits, so layers 8 to 23 fit: layer 9 gives 2, layer 10 gives 4 and
// layer 11 gives 8. A layer below 8 would make the shift negative.
uint16_t Bit(int layer) {
    return static_cast<uint16_t>(1u << (layer - 8));
}

void BM_BareBox2DStep(benchmark::State& state) {
    b2World world({0, -9.81f});
    world.SetAllowSleeping(false);
    BareListener listener;
    world.SetContactListener(&listener);
    Lcg rng;
    struct Mover {
        b2Body* body;
        b2Vec2 velocity;
        bool driven;
        float x, y;  // written back after each step, as a transform would be
    };
    std::vector<Mover> enemies, bolts;
    std::vector<b2Vec2> eyes;
    // Two fixtures meet only if each one's mask holds the other's category, so both sides of a
    // pair must name each other. CreateFixture clones the shape, which is why callers can pass a
    // local one.
    auto addFixture = [](b2Body* body, const b2Shape& shape, int layer, uint16_t collidesWith) {
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.isSensor = true;
        fd.filter.categoryBits = Bit(layer);
        fd.filter.maskBits = collidesWith;
        body->CreateFixture(&fd);
    };
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            b2BodyDef bd;
            bd.position = {ColX(c), RowY(r)};
            b2PolygonShape box;
            // SetAsBox takes half extents, so this equals the engine board's size of {2, 2}, as
            // 0.5 by 0.8 below equals {1, 1.6}.
            box.SetAsBox(1, 1);
            addFixture(world.CreateBody(&bd), box, kCharacterLayer, Bit(kEnemyLayer));
            eyes.push_back(bd.position);
        }
    for (int i = 0; i < kEnemies; ++i) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.gravityScale = 0;
        bd.fixedRotation = true;
        bd.allowSleep = false;
        // Two draws for each enemy, x first, as in BuildBoard. Elements in braces are evaluated
        // left to right, so the order is fixed.
        bd.position = {kLeft + kWidth * rng.Next(), RowY(i % kRows) + 0.4f * (rng.Next() - 0.5f)};
        bd.linearVelocity = {-kEnemySpeed, 0};
        b2Body* body = world.CreateBody(&bd);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.8f);
        addFixture(body, box, kEnemyLayer, Bit(kCharacterLayer) | Bit(kBulletLayer));
        enemies.push_back({body, bd.linearVelocity, false, 0, 0});
    }
    for (int i = 0; i < kBolts; ++i) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.gravityScale = 0;
        bd.allowSleep = false;
        bd.position = {kLeft + kWidth * rng.Next(), RowY(i % kRows) + 0.2f};
        bd.linearVelocity = {kBoltSpeed, 0};
        b2Body* body = world.CreateBody(&bd);
        b2CircleShape circle;
        circle.m_radius = 0.2f;
        addFixture(body, circle, kBulletLayer, Bit(kEnemyLayer));
        bolts.push_back({body, bd.linearVelocity, true, 0, 0});
    }
    uint64_t handled = 0, touching = 0, rayHits = 0;
    auto step = [&] {
        for (Mover& m : enemies) {
            b2Vec2 p = m.body->GetPosition();
            if (p.x < kLeft) m.body->SetTransform({p.x + kWidth, p.y}, 0);
        }
        for (Mover& m : bolts) {
            b2Vec2 p = m.body->GetPosition();
            if (p.x > kRight) m.body->SetTransform({p.x - kWidth, p.y}, 0);
            m.body->SetLinearVelocity(m.velocity);  // driven like a kinematic body
        }
        // Must come before Step, which refills the list through the listener.
        listener.events.clear();
        world.Step(kStep, 8, 3);
        for (auto* list : {&enemies, &bolts})
            for (Mover& m : *list) {
                const b2Vec2& p = m.body->GetPosition();
                m.x = p.x;
                m.y = p.y;
            }
        handled += listener.events.size();
        // The list also holds pairs whose bounding boxes overlap while their shapes do not, hence
        // the IsTouching test.
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
            if (c->IsTouching()) ++touching;
        BareRay ray;
        ray.mask = Bit(kEnemyLayer);
        for (b2Vec2 eye : eyes) {
            // One BareRay serves all the eyes and a miss leaves hit as it was, so without this
            // reset an earlier hit would be counted again.
            ray.hit = nullptr;
            world.RayCast(&ray, eye, eye + b2Vec2(kRayLength, 0));
            if (ray.hit) ++rayHits;
        }
    };
    for (int i = 0; i < 200; ++i)
        step();
    handled = touching = rayHits = 0;
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        step();
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(bench::AllocationCount() - before) / steps;
    state.counters["touching_per_step"] = static_cast<double>(touching) / steps;
    state.counters["ray_hits_per_step"] = static_cast<double>(rayHits) / steps;
    // handled feeds no counter, so this keeps the optimizer from dropping the tally.
    benchmark::DoNotOptimize(handled);
}
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond);

}  // namespace
