/*
 * Answers ray and overlap questions against the current PhysicsSystem's world and passes settings
 * on to it. Queries check their input first and return an empty result when it is unusable or no
 * system is current. The broad phase then offers candidate fixtures, and callback objects filter
 * them by layer, test the exact shape and gather colliders. Rays along a row take a shorter path,
 * through sorted scans cached in the system until the world's version changes.
 */
#include "engine/physics/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/layer_filter.h"
#include "engine/physics/physics_system.h"

namespace engine {
namespace {

// Null while no system is current; the queries treat that as a world with nothing in it.
b2World* World() {
    PhysicsSystem* s = PhysicsSystem::current();
    return s ? &s->world() : nullptr;
}

Collider2D* Of(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// An explicit choice overrides the global setting, which is read at the time of the call.
bool StartsInside(StartInColliders s) {
    return s == StartInColliders::Report ||
           (s == StartInColliders::UseSetting && Physics2D::queriesStartInColliders);
}

// The cast callbacks keep a reference to this, so it must outlive the cast.
struct Ray {
    b2Vec2 from, to;
    Vec2 dir;
    float length = 0;  // as cast (long rays are cut to kMaxRayLength)
    float scale = 1;   // what a fraction is measured against
};

// False for a ray that cannot hit anything: no direction, a negative or NaN length.
bool MakeRay(Vec2 origin, Vec2 direction, float distance, Ray& ray) {
    // An infinite distance is accepted here and shortened to kMaxRayLength below.
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance) || distance < 0) return false;
    float len = direction.Length();
    // Written as a negated comparison so that a NaN length is refused as well.
    if (!(len > 1e-12f)) return false;
    // With a unit direction, distances are in world units: direction (0, 5) and distance 10 end
    // the ray 10 above its origin, not 50.
    ray.dir = direction / len;
    ray.length = std::min(distance, Physics2D::kMaxRayLength);
    // A ray of no length uses 1, so that working out a fraction cannot divide by zero.
    ray.scale = ray.length > 0 ? ray.length : 1.f;
    ray.from = {origin.x, origin.y};
    ray.to = {origin.x + ray.dir.x * ray.length, origin.y + ray.dir.y * ray.length};
    return true;
}

// `distance` is in world units and `scale` turns it back into a fraction: 5 along a ray of length
// 20 gives 0.25.
RaycastHit2D MakeHit(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float distance, float scale) {
    RaycastHit2D h;
    h.collider = Of(f);
    h.point = {point.x, point.y};
    h.normal = {normal.x, normal.y};
    h.distance = distance;
    h.fraction = distance / scale;
    return h;
}

// Keeps the latest hit. Since each accepted hit shortens the ray, a later one can only be as near
// or nearer, and the last one left is the nearest.
class NearestRay final : public b2RayCastCallback {
public:
    NearestRay(uint32_t mask, const Ray& ray) : mask_(mask), ray_(ray) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        // In Box2D's protocol -1 means to ignore this fixture and carry on with the ray as it is.
        if (!LayerFilter::InMask(*f, mask_)) return -1;
        hit = MakeHit(f, point, normal, fraction * ray_.length, ray_.scale);
        return fraction;  // clip: only nearer hits from now on
    }
    RaycastHit2D hit;

private:
    uint32_t mask_;
    const Ray& ray_;
};

// Collects hits in the order the tree visits them, so the caller has to sort. The first skipFirst
// entries of `out` must already hold the colliders the ray starts in.
class EveryRay final : public b2RayCastCallback {
public:
    EveryRay(uint32_t mask, const Ray& ray, std::vector<RaycastHit2D>& out, size_t skipFirst)
        : mask_(mask), ray_(ray), out_(out), inside_(skipFirst) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!LayerFilter::InMask(*f, mask_)) return -1;
        Collider2D* c = Of(f);
        for (size_t i = 0; i < inside_; ++i)
            if (out_[i].collider == c) return 1;  // already reported as the one it starts in
        out_.push_back(MakeHit(f, point, normal, fraction * ray_.length, ray_.scale));
        // Returning 1 leaves the ray at full length, so farther shapes are still found.
        return 1;
    }

private:
    uint32_t mask_;
    const Ray& ray_;
    std::vector<RaycastHit2D>& out_;
    size_t inside_;
};

// Walks the broad phase along a ray and tests only the shapes whose layer is in the mask:
// a row's ray crosses every cell and projectile in the row, and Box2D's own cast would
// intersect each of those shapes before we could turn it away.
template <class Callback>
class MaskedRayWalk {
public:
    MaskedRayWalk(const b2BroadPhase& bp, Callback& cb, uint32_t mask) : bp_(bp), cb_(cb), mask_(mask) {}
    // Called for each proxy whose box the ray may cross. Returning input.maxFraction continues
    // with the ray unchanged; otherwise the callback's answer decides whether to clip, continue or
    // stop.
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(bp_.GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (!LayerFilter::InMask(*f, mask_)) return input.maxFraction;
        b2RayCastOutput out;
        if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
        const float fraction = out.fraction;
        // The fraction is measured over the whole of p1 to p2, even after clipping: 0.3 on a ray
        // from x 0 to x 10 is x 3.
        const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
        return cb_.ReportFixture(f, point, out.normal, fraction);
    }

private:
    const b2BroadPhase& bp_;
    Callback& cb_;
    uint32_t mask_;
};

// The ray must have some length, because Box2D's tree walk asserts that its ends differ. Callers
// deal with length 0 before they get here.
template <class Callback>
void CastMasked(b2World& w, Callback& cb, uint32_t mask, const Ray& ray) {
    const b2BroadPhase& bp = w.GetContactManager().m_broadPhase;
    MaskedRayWalk<Callback> walk(bp, cb, mask);
    b2RayCastInput input;
    input.p1 = ray.from;
    input.p2 = ray.to;
    input.maxFraction = 1.0f;
    bp.RayCast(&walk, input);
}

// Colliders whose shape contains a point.
class PointQuery final : public b2QueryCallback {
public:
    // Works in two ways: with a list it gathers all matches and leaves `first` null; without one
    // it stops at the first match.
    PointQuery(b2Vec2 p, uint32_t mask, std::vector<Collider2D*>* out) : p_(p), mask_(mask), out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        // The broad phase compares boxes with a margin, so the point still has to be tested
        // against the shape itself.
        if (!LayerFilter::InMask(*f, mask_) || !f->TestPoint(p_)) return true;
        if (out_) {
            out_->push_back(Of(f));
            return true;
        }
        first = f;
        // Returning false ends the query. The match is whichever the tree met first, not a nearest
        // or topmost one.
        return false;
    }
    b2Fixture* first = nullptr;

private:
    b2Vec2 p_;
    uint32_t mask_;
    std::vector<Collider2D*>* out_;
};

// The colliders a ray starts in, as hits at its origin.
class StartHits final : public b2QueryCallback {
public:
    StartHits(const Ray& ray, uint32_t mask, std::vector<RaycastHit2D>& out)
        : ray_(ray), mask_(mask), out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        if (!LayerFilter::InMask(*f, mask_) || !f->TestPoint(ray_.from)) return true;
        RaycastHit2D h;
        h.collider = Of(f);
        h.point = {ray_.from.x, ray_.from.y};
        // There is no surface to take a normal from, so it points back along the ray. Distance and
        // fraction keep their defaults.
        h.normal = -ray_.dir;
        out_.push_back(h);
        return true;
    }

private:
    const Ray& ray_;
    uint32_t mask_;
    std::vector<RaycastHit2D>& out_;
};

// Colliders overlapping a shape.
class ShapeQuery final : public b2QueryCallback {
public:
    ShapeQuery(const b2Shape& shape, const b2Transform& xf, uint32_t mask, std::vector<Collider2D*>* out)
        : shape_(shape), xf_(xf), mask_(mask), out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        if (!LayerFilter::InMask(*f, mask_)) return true;
        // Overlapping boxes do not prove that the shapes meet: a circle can sit at the empty
        // corner of a rotated box.
        if (!b2TestOverlap(&shape_, 0, f->GetShape(), 0, xf_, f->GetBody()->GetTransform())) return true;
        if (out_) {
            out_->push_back(Of(f));
            return true;
        }
        first = Of(f);
        return false;
    }
    Collider2D* first = nullptr;

private:
    const b2Shape& shape_;
    b2Transform xf_;
    uint32_t mask_;
    std::vector<Collider2D*>* out_;
};

// A small box around the point is enough to find candidates, and the callback then tests the exact
// point.
b2AABB PointBox(b2Vec2 p) {
    b2AABB box;
    box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
    box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
    return box;
}

// Returns a collider only when `out` is null. With a list the return value is null, and the caller
// counts the list instead.
Collider2D* QueryShape(const b2Shape& shape, const b2Transform& xf, uint32_t mask,
                       std::vector<Collider2D*>* out) {
    b2World* w = World();
    if (!w) return nullptr;
    ShapeQuery q(shape, xf, mask, out);
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    w->QueryAABB(&q, box);
    return q.first;
}

// `size` is the full width and height, and its sign is ignored: (2, -4) gives half extents of 1
// and 2.
bool MakeBox(Vec2 center, Vec2 size, float angleDegrees, b2PolygonShape& box, b2Transform& xf) {
    if (!Finite(center) || !Finite(size) || !std::isfinite(angleDegrees)) return false;
    // The lower limit keeps a box of zero size from becoming a polygon without area.
    float hx = std::max(std::fabs(size.x) * 0.5f, 1e-4f), hy = std::max(std::fabs(size.y) * 0.5f, 1e-4f);
    box.SetAsBox(hx, hy);
    xf.Set({center.x, center.y}, angleDegrees * Mathf::Deg2Rad);
    return true;
}

// A negative radius is refused, while zero is raised to a tiny circle.
bool MakeCircle(Vec2 center, float radius, b2CircleShape& circle, b2Transform& xf) {
    if (!Finite(center) || !std::isfinite(radius) || radius < 0) return false;
    // The position goes into the transform alone; setting it in the shape too would count it
    // twice.
    circle.m_p.SetZero();
    circle.m_radius = std::max(radius, 1e-4f);
    xf.Set({center.x, center.y}, 0);
    return true;
}

}  // namespace

// ---- settings ----

Vec2 Physics2D::gravity() {
    PhysicsSystem* s = PhysicsSystem::current();
    // Without a system, callers still get the usual downward gravity.
    return s ? s->gravity() : Vec2{0, -9.81f};
}

void Physics2D::SetGravity(Vec2 g) {
    if (PhysicsSystem* s = PhysicsSystem::current()) s->SetGravity(g);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The system stores whether layers collide, so the flag is inverted here and again when it is
    // read back.
    if (PhysicsSystem* s = PhysicsSystem::current()) s->SetLayerCollides(a, b, !ignore);
}

bool Physics2D::IgnoreLayerCollision(std::string_view a, std::string_view b, bool ignore) {
    int la = Layers::NameToLayer(a), lb = Layers::NameToLayer(b);
    if (la < 0 || lb < 0) {
        // If both names are unknown, only `a` is reported. The length is passed along because a
        // string_view need not end in a null character.
        Log::Warn("IgnoreLayerCollision: unknown layer %.*s", static_cast<int>((la < 0 ? a : b).size()),
                  (la < 0 ? a : b).data());
        return false;
    }
    IgnoreLayerCollision(la, lb, ignore);
    return true;
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    PhysicsSystem* s = PhysicsSystem::current();
    // Tested here because Collides returns false for a bad layer, which the inversion below would
    // turn into "ignored".
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return s ? !s->layers().Collides(a, b) : false;
}

bool Physics2D::GetIgnoreLayerCollision(std::string_view a, std::string_view b) {
    // An unknown name gives a negative layer, so the answer is false.
    return GetIgnoreLayerCollision(Layers::NameToLayer(a), Layers::NameToLayer(b));
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    PhysicsSystem* s = PhysicsSystem::current();
    if (layer < 0 || layer >= 32) return 0;
    // With no system nothing has been ignored, so a valid layer meets all layers.
    return s ? s->layers().Mask(layer) : kAllLayers;
}

void Physics2D::SetLayerCollisionMask(int layer, uint32_t mask) {
    if (PhysicsSystem* s = PhysicsSystem::current()) s->SetLayerMask(layer, mask);
}

void Physics2D::SyncTransforms() {
    if (PhysicsSystem* s = PhysicsSystem::current()) s->SyncTransforms();
}

// ---- ray casts ----

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                StartInColliders start) {
    b2World* w = World();
    Ray ray;
    if (!w || !MakeRay(origin, direction, distance, ray)) return {};
    // Looked for separately because Box2D's ray test does not report a solid shape that holds the
    // ray's start.
    if (StartsInside(start)) {
        PointQuery inside(ray.from, layerMask, nullptr);
        w->QueryAABB(&inside, PointBox(ray.from));
        if (inside.first) {
            RaycastHit2D h;
            h.collider = Of(inside.first);
            h.point = origin;
            h.normal = -ray.dir;
            return h;
        }
    }
    // Placed after the start test, so a ray of length 0 can still report the collider it begins
    // in.
    if (ray.length <= 0) return {};
    NearestRay cb(layerMask, ray);
    CastMasked(*w, cb, layerMask, ray);
    return cb.hit;
}

namespace {

// How far either way a row cast reaches; rays that leave it are cast on their own. Short
// enough that a shape's entry point is as precise as a ray cast from nearby would find it.
constexpr float kRowReach = 64;

// Every collider of the mask on the line y, by where the line enters it.
class RowCollector final : public b2RayCastCallback {
public:
    explicit RowCollector(std::vector<PhysicsSystem::RowHit>& out) : out_(out) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float) override {
        // An upper bound on how far right the shape reaches, which lets RaycastRow pass over
        // shapes that end before its origin without testing them.
        float maxX = point.x;
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
            maxX = std::max(maxX, f->GetAABB(i).upperBound.x);
        out_.push_back({Of(f), f, point.x, maxX, {normal.x, normal.y}});
        return 1;
    }

private:
    std::vector<PhysicsSystem::RowHit>& out_;
};

// Finds or rebuilds the scan for one height and mask. The result refers to a slot in the system's
// cache, so it must be used before another scan can take that slot over.
const PhysicsSystem::RowScan& ScanRow(PhysicsSystem& sys, float y, uint32_t mask) {
    PhysicsSystem::RowScan* scans = sys.rowScans();
    PhysicsSystem::RowScan* pick = &scans[0];
    for (int i = 0; i < PhysicsSystem::kRowScans; ++i) {
        PhysicsSystem::RowScan& r = scans[i];
        // An outdated scan of the same row is picked as well, so that it is refilled in place
        // rather than kept beside a newer copy. The height must match exactly.
        if (r.y == y && r.mask == mask && r.version != UINT64_MAX) {
            pick = &r;
            break;
        }
        if (r.lastUse < pick->lastUse) pick = &r;  // else the one used least lately
    }
    pick->lastUse = sys.NextRowUse();
    // The saved hits hold only while the world's version is the one they were taken at.
    if (pick->y == y && pick->mask == mask && pick->version == sys.worldVersion()) return *pick;
    pick->y = y;
    pick->mask = mask;
    pick->version = sys.worldVersion();
    pick->hits.clear();
    if (pick->hits.capacity() < 64) pick->hits.reserve(64);
    Ray ray;
    // Asks for length 128 from x -64, which ends at 64. The result needs no check, since
    // RaycastRow has already passed this y through MakeRay.
    MakeRay({-kRowReach, y}, {1, 0}, 2 * kRowReach, ray);
    RowCollector cb(pick->hits);
    CastMasked(sys.world(), cb, mask, ray);
    // Ordered by entry point for the binary search in RaycastRow.
    std::sort(pick->hits.begin(), pick->hits.end(),
              [](const PhysicsSystem::RowHit& a, const PhysicsSystem::RowHit& b) { return a.x < b.x; });
    return *pick;
}

}  // namespace

// Answers a ray towards positive x from the row's shared scan, so many rays at one height and mask
// cost one cast while the world stays unchanged.
RaycastHit2D Physics2D::RaycastRow(Vec2 origin, float distance, uint32_t layerMask, StartInColliders start) {
    PhysicsSystem* sys = PhysicsSystem::current();
    Ray ray;
    if (!sys || !MakeRay(origin, {1, 0}, distance, ray)) return {};
    // From x 60 with length 10 the ray would end at 70, beyond the scan's 64, so it is cast
    // normally.
    if (origin.x < -kRowReach || origin.x + ray.length > kRowReach)
        return Raycast(origin, {1, 0}, distance, layerMask, start);
    const PhysicsSystem::RowScan& row = ScanRow(*sys, origin.y, layerMask);
    // Colliders entered before the origin either hold it or end before it.
    auto it = std::lower_bound(row.hits.begin(), row.hits.end(), origin.x,
                               [](const PhysicsSystem::RowHit& h, float x) { return h.x < x; });
    if (StartsInside(start)) {
        // With entries at 2, 5 and 9 and an origin at 4, `it` stands at 5 and just the collider
        // entered at 2 could hold the origin.
        for (auto before = row.hits.begin(); before != it; ++before)
            if (before->maxX >= origin.x && before->fixture->TestPoint(ray.from)) {
                RaycastHit2D h;
                h.collider = before->collider;
                h.point = origin;
                h.normal = -ray.dir;
                return h;
            }
    }
    if (ray.length <= 0) return {};
    // `it` is the nearest entry ahead, so if it lies past the ray's end, so do all those after it.
    if (it == row.hits.end() || it->x > origin.x + ray.length) return {};
    RaycastHit2D h;
    h.collider = it->collider;
    h.point = {it->x, origin.y};
    h.normal = it->normal;
    // An origin at 4 and an entry at 5 give distance 1, and a fraction of 0.1 on a ray of length
    // 10.
    h.distance = it->x - origin.x;
    h.fraction = h.distance / ray.scale;
    return h;
}

int Physics2D::RaycastAll(Vec2 origin, Vec2 direction, std::vector<RaycastHit2D>& results, float distance,
                          uint32_t layerMask, StartInColliders start) {
    // Cleared before the input is checked, so a refused ray leaves no results from an earlier
    // call.
    results.clear();
    b2World* w = World();
    Ray ray;
    if (!w || !MakeRay(origin, direction, distance, ray)) return 0;
    size_t inside = 0;
    if (StartsInside(start)) {
        // The colliders it starts in come first, at distance 0.
        StartHits q(ray, layerMask, results);
        w->QueryAABB(&q, PointBox(ray.from));
        inside = results.size();
    }
    if (ray.length > 0) {
        EveryRay cb(layerMask, ray, results, inside);
        CastMasked(*w, cb, layerMask, ray);
        // The sort begins after the colliders the ray starts in, which keeps them in front.
        std::sort(results.begin() + static_cast<long>(inside), results.end(),
                  [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    }
    return static_cast<int>(results.size());
}

RaycastHit2D Physics2D::Linecast(Vec2 from, Vec2 to, uint32_t layerMask, StartInColliders start) {
    Vec2 d = to - from;
    float len = d.Length();
    if (!(len > 1e-12f)) {
        // A line of no length still finds what it starts in.
        if (!StartsInside(start)) return {};
        RaycastHit2D h;
        // This may be null, in which case the returned hit has a point but no collider.
        h.collider = OverlapPoint(from, layerMask);
        h.point = from;
        return h;
    }
    // Raycast normalises d itself. For a line longer than kMaxRayLength, the fraction is measured
    // against the shortened ray, not the full line.
    return Raycast(from, d, len, layerMask, start);
}

// ---- overlaps ----

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
    b2CircleShape circle;
    b2Transform xf;
    if (!MakeCircle(center, radius, circle, xf)) return nullptr;
    // No list is passed, so the search stops at the first overlap in tree order, which need not be
    // the nearest.
    return QueryShape(circle, xf, layerMask, nullptr);
}

int Physics2D::OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& results,
                                uint32_t layerMask) {
    // The list is emptied even when the circle turns out to be unusable, so it agrees with the 0
    // returned.
    results.clear();
    b2CircleShape circle;
    b2Transform xf;
    if (!MakeCircle(center, radius, circle, xf)) return 0;
    QueryShape(circle, xf, layerMask, &results);
    return static_cast<int>(results.size());
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    b2World* w = World();
    // A point with a NaN or infinite coordinate is refused before it reaches the broad phase.
    if (!w || !Finite(point)) return nullptr;
    PointQuery q({point.x, point.y}, layerMask, nullptr);
    w->QueryAABB(&q, PointBox({point.x, point.y}));
    return q.first ? Of(q.first) : nullptr;
}

int Physics2D::OverlapPointAll(Vec2 point, std::vector<Collider2D*>& results, uint32_t layerMask) {
    results.clear();
    b2World* w = World();
    if (!w || !Finite(point)) return 0;
    // Passing the list makes the query run to its end instead of stopping at the first match.
    PointQuery q({point.x, point.y}, layerMask, &results);
    w->QueryAABB(&q, PointBox({point.x, point.y}));
    return static_cast<int>(results.size());
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask) {
    b2PolygonShape box;
    b2Transform xf;
    if (!MakeBox(center, size, angleDegrees, box, xf)) return nullptr;
    return QueryShape(box, xf, layerMask, nullptr);
}

int Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, std::vector<Collider2D*>& results,
                             uint32_t layerMask) {
    results.clear();
    b2PolygonShape box;
    b2Transform xf;
    if (!MakeBox(center, size, angleDegrees, box, xf)) return 0;
    // The return value is null in this mode; the matches are in `results`, in no particular order.
    QueryShape(box, xf, layerMask, &results);
    return static_cast<int>(results.size());
}

}  // namespace engine
