/*
 * Turns Box2D's begin and end callbacks into messages for the components on both sides of a touch.
 * BeginContact stores a Pair in a slot of pairs_, files the slot in map_ under the contact's
 * address and queues an Enter; EndContact takes it out again and, by the drop, suspend and step
 * state, silences, parks or queues its exit. EndStep settles parked pairs and adds stays, then
 * Dispatch delivers events_, while FlushSwitchOffs delivers switchOffs_. A step therefore runs as
 * BeginStep, b2World::Step, EndStep, Dispatch. Slots of ended pairs wait in retired_ until no
 * queue can name them.
 */
#include "engine/physics/contact_dispatcher.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
namespace {

// The fixture's user data holds the collider's address. It may be zero, which BeginContact checks
// for.
Collider2D* FromFixture(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Checks on the two colliders of a pair being delivered. Their handles were resolved at the
// start of the delivery; callbacks cannot free objects (destruction waits for the end of the
// frame), so the pointers stay good while a pair is handed out.

// Taking part in the simulation: switched on, on a live object, in the same life.
bool Simulated(const Collider2D* c, uint32_t life) {
    if (!c->isSimulated() || !c->enabled() || c->isRemoved()) return false;
    const SceneObject& o = c->gameObject();
    // The serial is compared because the same object can be switched off and live again: the
    // pointer would still match, but the contact belonged to the earlier life.
    return o.lifeSerial() == life && !o.isDestroying() && o.activeInHierarchy();
}

// Can still hear of a contact that ended: its object is live, in the same life.
bool Listening(const Collider2D* c, uint32_t life) {
    if (c->isRemoved()) return false;
    const SceneObject& o = c->gameObject();
    return o.lifeSerial() == life && !o.isDestroying() && o.activeInHierarchy();
}

// The switched-off side of such a contact: it must still exist to be named. A component being
// removed still exists while its OnDisable runs, so its exits are still reported.
bool Existing(const Collider2D* c) {
    return !c->gameObject().isDestroying();
}

Vec2 ToVec(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace

ContactDispatcher::ContactDispatcher() {
    pairs_.reserve(4096);
    events_.reserve(8192);
    switchOffs_.reserve(1024);
    suspended_.reserve(256);
    retired_.reserve(4096);
}

// Takes a slot from the free list threaded through nextFree before growing pairs_. Growing can
// move the array, so code keeps slot numbers and takes Pair references afresh after this call.
uint32_t ContactDispatcher::NewPair() {
    uint32_t slot;
    if (freeHead_ != UINT32_MAX) {
        slot = freeHead_;
        freeHead_ = pairs_[slot].nextFree;
        pairs_[slot] = Pair{};
    } else {
        slot = static_cast<uint32_t>(pairs_.size());
        pairs_.emplace_back();
    }
    pairs_[slot].used = true;
    return slot;
}

// Notes the slot but leaves its data alone, since a queued exit still reads the point, normal and
// heard flags.
void ContactDispatcher::Retire(uint32_t pair) {
    retired_.push_back(pair);
}

void ContactDispatcher::ReleaseRetired() {
    // Queued events still name these pairs until they are delivered.
    if (dispatching_ || flushing_ || !events_.empty() || !switchOffs_.empty()) return;
    // Each slot becomes the new head of the free list. With an empty list and slots 3 and 7
    // retired, 7 points to 3 and NewPair hands out 7 first, then 3.
    for (uint32_t s : retired_) {
        pairs_[s] = Pair{};
        pairs_[s].nextFree = freeHead_;
        freeHead_ = s;
    }
    retired_.clear();
}

// Looks for a parked pair of the same two colliders and files it under the new contact. No Enter
// is queued, and the heard flags and the first touch's data carry on.
bool ContactDispatcher::TryResume(b2Contact* contact, Collider2D* a, Collider2D* b) {
    Handle<Collider2D> ha(a), hb(b);
    for (size_t k = 0; k < suspended_.size(); ++k) {
        uint32_t s = suspended_[k];
        Pair& p = pairs_[s];
        // Both orders are accepted because Box2D may swap the fixtures of a new contact. The pair
        // keeps its own a and b, so its normal and heard flags still refer to the right sides.
        if (!((p.a.SameTarget(ha) && p.b.SameTarget(hb)) || (p.a.SameTarget(hb) && p.b.SameTarget(ha))))
            continue;
        p.suspended = false;
        map_.Insert(contact, s);
        // The last entry fills the gap, which avoids shifting the list; its order does not matter
        // for matching.
        suspended_[k] = suspended_.back();
        suspended_.pop_back();
        return true;
    }
    return false;
}

void ContactDispatcher::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = FromFixture(fa);
    Collider2D* cb = FromFixture(fb);
    if (!ca || !cb) return;
    // A resumed pair must not reach NewPair, or its sides would hear a second enter without an
    // exit.
    if (!suspended_.empty() && TryResume(contact, ca, cb)) return;
    uint32_t slot = NewPair();
    Pair& p = pairs_[slot];
    p.a = Handle<Collider2D>(ca);
    p.b = Handle<Collider2D>(cb);
    p.lifeA = ca->gameObject().lifeSerial();
    p.lifeB = cb->gameObject().lifeSerial();
    p.trigger = fa->IsSensor() || fb->IsSensor();
    // EndStep compares this with step_, so a pair gets no stay in the step that queued its enter.
    p.beginStep = step_;
    if (!p.trigger) {
        b2WorldManifold wm;
        // The geometry is copied now because Box2D may change or destroy the contact before
        // Dispatch runs.
        contact->GetWorldManifold(&wm);
        int n = contact->GetManifold()->pointCount;
        b2Vec2 pt = n > 0 ? wm.points[0] : fa->GetBody()->GetPosition();
        // Two points are reported as their midpoint: (0, 0) and (2, 0) give (1, 0).
        if (n == 2) pt = 0.5f * (wm.points[0] + wm.points[1]);
        p.point = ToVec(pt);
        p.normal = ToVec(wm.normal);
        p.contactCount = n;
        // Velocities are taken at the contact point, so a body's spin counts as well as its
        // travel.
        p.relVel = ToVec(fb->GetBody()->GetLinearVelocityFromWorldPoint(pt) -
                         fa->GetBody()->GetLinearVelocityFromWorldPoint(pt));
    }
    map_.Insert(contact, slot);
    events_.push_back({slot, Kind::Enter});
}

void ContactDispatcher::EndContact(b2Contact* contact) {
    uint32_t slot;
    // Contacts that BeginContact skipped, or that were forgotten by Clear, have no record and end
    // silently.
    if (!map_.Take(contact, slot)) return;
    Pair& p = pairs_[slot];
    // Dropping is tested before suspending, so it wins when both are active. Marking the pair
    // ended also makes StillOk refuse an Enter that is still queued.
    if (dropDepth_ > 0) {
        p.ended = true;
        Retire(slot);
        return;
    }
    if (suspendDepth_ > 0) {
        // A parked pair is not retired: its slot must survive until TryResume or EndStep decides
        // its fate.
        p.suspended = true;
        suspended_.push_back(slot);
        return;
    }
    p.ended = true;
    Retire(slot);
    // Within a step the exit keeps its place among the other events; outside one it waits for
    // FlushSwitchOffs or QueueDeferredForStep.
    if (inStep_)
        events_.push_back({slot, Kind::Exit});
    else
        switchOffs_.push_back(slot);
}

// The step number must differ from the previous one, or EndStep would take older pairs for new and
// skip their stays.
void ContactDispatcher::BeginStep(uint64_t step) {
    ReleaseRetired();
    step_ = step;
    inStep_ = true;
}

void ContactDispatcher::EndStep() {
    inStep_ = false;
    // Whatever is still parked did not touch again during the step, so it now ends for real.
    for (uint32_t s : suspended_) {
        Pair& p = pairs_[s];
        p.suspended = false;
        p.ended = true;
        Retire(s);
        events_.push_back({s, Kind::Exit});
    }
    suspended_.clear();
    for (uint32_t i = 0, n = static_cast<uint32_t>(pairs_.size()); i < n; ++i) {
        Pair& p = pairs_[i];
        // Free, ended and parked slots are passed over, as are pairs that began in this step.
        if (!p.used || p.ended || p.suspended || p.beginStep == step_) continue;
        Collider2D* a = p.a.Get();
        Collider2D* b = p.b.Get();
        if (!a || !b) continue;
        uint32_t la = a->gameObject().lifeSerial(), lb = b->gameObject().lifeSerial();
        if (la != p.lifeA || lb != p.lifeB) {
            // A side started a new life while touching: the new life hears a fresh enter.
            p.lifeA = la;
            p.lifeB = lb;
            p.heardA = p.heardB = false;
            p.beginStep = step_;
            events_.push_back({i, Kind::Enter});
        } else if (p.trigger) {
            events_.push_back({i, Kind::Stay});
        }
    }
}

// Moves the waiting exits behind the events already queued. Their retired slots stay reserved,
// since events_ now names them.
void ContactDispatcher::QueueDeferredForStep() {
    for (uint32_t s : switchOffs_)
        events_.push_back({s, Kind::SwitchOffExit});
    switchOffs_.clear();
}

void ContactDispatcher::Dispatch() {
    // While this is set, a flush made from a callback cannot recycle slots that later events still
    // name.
    dispatching_ = true;
    for (size_t i = 0; i < events_.size(); ++i)
        Deliver(events_[i]);
    events_.clear();
    dispatching_ = false;
    ReleaseRetired();
}

void ContactDispatcher::FlushSwitchOffs() {
    // A call made from a callback during a flush returns here, leaving the outer loop to walk and
    // clear the list.
    if (deferDepth_ > 0 || flushing_) return;
    flushing_ = true;
    // Callbacks may switch more things off; their exits join this loop.
    for (size_t i = 0; i < switchOffs_.size(); ++i)
        DeliverSwitchOff(switchOffs_[i]);
    switchOffs_.clear();
    flushing_ = false;
    ReleaseRetired();
}

// Enter and stay also need the pair to be touching still, then fall through to the test exits use.
// The side matters just for SwitchOffExit, where the receiver must be able to listen while the
// other need merely exist.
bool ContactDispatcher::StillOk(Kind kind, uint32_t pair, const Collider2D* a, const Collider2D* b,
                                bool receiverIsA) const {
    const Pair& p = pairs_[pair];
    switch (kind) {
        case Kind::Enter:
        case Kind::Stay:
            if (p.ended || p.suspended) return false;
            [[fallthrough]];
        case Kind::Exit:
            return Simulated(a, p.lifeA) && Simulated(b, p.lifeB);
        case Kind::SwitchOffExit:
            return receiverIsA ? Listening(a, p.lifeA) && Existing(b) : Listening(b, p.lifeB) && Existing(a);
    }
    return false;
}

void ContactDispatcher::Deliver(const Event& e) {
    Collider2D* a = pairs_[e.pair].a.Get();
    Collider2D* b = pairs_[e.pair].b.Get();
    if (!a || !b || !a->hasOwner() || !b->hasOwner()) return;  // freed since it was recorded
    if (e.kind == Kind::SwitchOffExit) {
        DeliverSwitchOff(e.pair, a, b);
        return;
    }
    for (int side = 0; side < 2; ++side) {
        const bool isA = side == 0;
        // Tested again for the second side, because the first side's callbacks may have switched
        // something off. A side skipped here has not heard the enter and so gets no exit later.
        if (!StillOk(e.kind, e.pair, a, b, isA)) return;
        Pair& p = pairs_[e.pair];
        bool& heard = isA ? p.heardA : p.heardB;
        // A touch that begins and ends within one step reaches nobody: the pair is already ended
        // when its Enter comes up, so heard stays false and the Exit is skipped too.
        if (e.kind == Kind::Enter)
            heard = true;
        else if (!heard)
            continue;  // stay and exit go only to sides that heard the enter
        else if (e.kind == Kind::Exit)
            heard = false;
        Send(e.kind, e.pair, a, b, isA);
    }
}

void ContactDispatcher::DeliverSwitchOff(uint32_t pair) {
    Collider2D* a = pairs_[pair].a.Get();
    Collider2D* b = pairs_[pair].b.Get();
    if (!a || !b || !a->hasOwner() || !b->hasOwner()) return;
    DeliverSwitchOff(pair, a, b);
}

void ContactDispatcher::DeliverSwitchOff(uint32_t pair, Collider2D* a, Collider2D* b) {
    for (int side = 0; side < 2; ++side) {
        const bool isA = side == 0;
        Pair& p = pairs_[pair];
        bool& heard = isA ? p.heardA : p.heardB;
        // One side being unable to listen does not stop the other, hence continue rather than
        // return.
        if (!heard || !StillOk(Kind::SwitchOffExit, pair, a, b, isA)) continue;
        // Cleared before the callbacks run, so the same exit cannot be sent to this side twice.
        heard = false;
        Send(Kind::SwitchOffExit, pair, a, b, isA);
    }
}

void ContactDispatcher::Send(Kind kind, uint32_t pair, Collider2D* a, Collider2D* b, bool receiverIsA) {
    const Pair& p = pairs_[pair];
    const bool trigger = p.trigger;
    if (!trigger && kind == Kind::Stay) return;
    Collider2D& receiver = receiverIsA ? *a : *b;
    Collider2D& other = receiverIsA ? *b : *a;
    Collision2D col;
    if (!trigger) {
        col.collider = &other;
        col.otherCollider = &receiver;
        col.rigidbody = other.attachedRigidbody();
        col.otherRigidbody = receiver.attachedRigidbody();
        col.point = p.point;
        // The stored normal runs from a to b, so b receives it reversed: (1, 0) for a becomes (-1,
        // 0) for b.
        col.normal = receiverIsA ? p.normal : -p.normal;
        if (kind == Kind::Enter) {
            col.relativeVelocity = receiverIsA ? p.relVel : -p.relVel;
            col.contactCount = p.contactCount;
        } else {
            // An exit uses the bodies' present velocities, without spin; a side with no body
            // counts as still.
            Vec2 vo = col.rigidbody ? col.rigidbody->velocity() : Vec2{};
            Vec2 vr = col.otherRigidbody ? col.otherRigidbody->velocity() : Vec2{};
            col.relativeVelocity = vo - vr;
        }
    }
    const auto& comps = receiver.gameObject().components();
    // Size and element are read anew on each turn, since a callback may add components and move
    // the list's storage.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (trigger) {
            if (kind == Kind::Enter)
                c->OnTriggerEnter2D(other);
            else if (kind == Kind::Stay)
                c->OnTriggerStay2D(other);
            else
                c->OnTriggerExit2D(other);
        } else {
            if (kind == Kind::Enter)
                c->OnCollisionEnter2D(col);
            else
                c->OnCollisionExit2D(col);
        }
        // If a component disables the collider during an enter, for instance, the components after
        // it are not told.
        if (!StillOk(kind, pair, a, b, receiverIsA)) return;
    }
}

// Forgets all pairs and events unreported but keeps the step number and the depth counters. It
// must not run inside a callback, because Deliver and Send index pairs_ again afterwards.
void ContactDispatcher::Clear() {
    pairs_.clear();
    freeHead_ = UINT32_MAX;
    map_.Clear();
    events_.clear();
    switchOffs_.clear();
    suspended_.clear();
    retired_.clear();
}

}  // namespace engine
