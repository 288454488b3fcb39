#pragma once
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/contact_map.h"

class b2Contact;

namespace engine {

class Collider2D;

// Keeps the pairs of colliders that touch and hands their enter, stay and exit to the
// components. Box2D's callbacks only record; the game hears of a step's contacts after the
// step, when Dispatch runs. Records hold handles and life serials, so a side that was
// destroyed, switched off or started a new life before its turn is simply skipped.
//
// Contacts that end because something was switched off outside a step (a collider
// disabled, an object parked) report their exit at once, when the switching is done, to
// every side that had heard the enter and can still listen.
class ContactDispatcher final : public b2ContactListener {
public:
    ContactDispatcher();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Around b2World::Step.
    void BeginStep(uint64_t step);
    void EndStep();  // ends pairs that did not come back after a suspension; records stays
    // The step's events, in the order they happened (AfterFixedStep).
    void Dispatch();

    // Exits of contacts ended by a switch-off since the last flush. Does nothing while
    // deferred; the engine's own passes defer them and queue them with the step's events.
    void FlushSwitchOffs();
    void Defer() { ++deferDepth_; }
    void Undefer() { --deferDepth_; }
    void QueueDeferredForStep();

    // Contacts that end while suspended are kept, and quietly resume if the same two
    // colliders touch again at the next step (a body changing type, a collider moving to
    // another body). Pairs that do not come back report their exit then.
    void Suspend() { ++suspendDepth_; }
    void Resume() { --suspendDepth_; }
    // Contacts that end while dropping report nothing (a collider being freed).
    void Drop() { ++dropDepth_; }
    void Undrop() { --dropDepth_; }

    size_t touchingPairs() const { return map_.size(); }
    size_t pendingEvents() const { return events_.size(); }
    void Clear();

private:
    enum class Kind : uint8_t { Enter, Stay, Exit, SwitchOffExit };
    struct Pair {
        Handle<Collider2D> a, b;
        uint32_t lifeA = 0, lifeB = 0;
        uint64_t beginStep = 0;
        Vec2 point{}, normal{};  // normal from a to b
        Vec2 relVel{};           // b's velocity relative to a's
        int contactCount = 0;
        uint32_t nextFree = UINT32_MAX;
        bool used = false, ended = false, suspended = false, trigger = false;
        bool heardA = false, heardB = false;  // the enter reached that side
    };
    struct Event {
        uint32_t pair;
        Kind kind;
    };

    uint32_t NewPair();
    void Retire(uint32_t pair);
    void ReleaseRetired();
    bool TryResume(b2Contact* contact, Collider2D* a, Collider2D* b);
    void Deliver(const Event& e);
    void DeliverSwitchOff(uint32_t pair);
    void DeliverSwitchOff(uint32_t pair, Collider2D* a, Collider2D* b);
    // Calls every live component of the receiver's object, while StillOk holds.
    void Send(Kind kind, uint32_t pair, Collider2D* a, Collider2D* b, bool receiverIsA);
    bool StillOk(Kind kind, uint32_t pair, const Collider2D* a, const Collider2D* b, bool receiverIsA) const;

    std::vector<Pair> pairs_;
    uint32_t freeHead_ = UINT32_MAX;
    ContactMap map_;
    std::vector<Event> events_;
    std::vector<uint32_t> switchOffs_;
    std::vector<uint32_t> suspended_;
    std::vector<uint32_t> retired_;
    uint64_t step_ = 0;
    int deferDepth_ = 0, suspendDepth_ = 0, dropDepth_ = 0;
    bool inStep_ = false, dispatching_ = false, flushing_ = false;
};

}  // namespace engine
