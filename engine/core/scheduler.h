/*
 * Keeps the bookkeeping for component coroutines and delayed calls in two slot vectors. Starting
 * fills a slot, the frame loop hooks advance it, and stopping or finishing marks it dead for
 * reuse. Handles carry index and generation, so they stay harmless after their slot is reused.
 */
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Component;
struct MethodInfo;

// Runs the routines and the delayed calls by name of every component.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, uint64_t nameId, Routine::Handle h);
    void Stop(RoutineHandle h);
    void StopNamed(const Component* owner, uint64_t nameId);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle h) const;
    size_t runningCount() const { return running_; }

    // A period above zero repeats the call; otherwise it fires once. Delay and period are in game
    // seconds.
    void Invoke(Component* owner, const MethodInfo* method, uint64_t nameId, double delay, double period);
    void CancelInvoke(const Component* owner, uint64_t nameId, bool all);
    bool IsInvoking(const Component* owner, uint64_t nameId, bool any) const;

    // Hooks for the frame loop.
    void ResumeAfterFixedStep();
    void RunInvokes();
    void ResumeAfterUpdate();
    void Clear();

    // Called by the awaiters of the running routine.
    void Suspend(Routine::Handle h, detail::WaitKind kind, double seconds, bool (*pred)(void*), void* ctx);
    bool StartChild(Routine::Handle parent, Routine::Handle child);

    static uint64_t NameId(std::string_view name);  // 0 for an empty name

private:
    struct Record {
        Routine::Handle h;
        // Tells whether the component still exists; ownerRaw is only compared, never dereferenced.
        Handle<Component> owner;
        const Component* ownerRaw = nullptr;
        uint64_t nameId = 0;
        uint32_t generation = 1;
        uint32_t parent = UINT32_MAX;  // a routine waiting for this one
        detail::WaitKind kind = detail::WaitKind::None;
        // Due time, on the unscaled clock for RealSeconds waits and in game time otherwise.
        double until = 0;
        bool (*pred)(void*) = nullptr;
        void* ctx = nullptr;
        uint64_t frame = 0;
        uint64_t fixedStep = 0;
        bool alive = false;
        bool running = false;
        // Set when a routine is stopped while executing; it is freed once control returns to
        // Resume.
        bool killRequested = false;
    };
    struct InvokeRecord {
        Handle<Component> owner;
        const Component* ownerRaw = nullptr;
        const MethodInfo* method = nullptr;
        uint64_t nameId = 0;
        double at = 0;
        double period = -1;
        bool alive = false;
    };
    void Resume(uint32_t index);
    void Kill(uint32_t index);
    void Free(uint32_t index);
    bool Due(const Record& r) const;

    std::vector<Record> records_;
    // Indices of dead slots in records_, taken from the back by Start.
    std::vector<uint32_t> free_;
    std::vector<InvokeRecord> invokes_;
    // Counts alive records, including those suspended in a wait.
    size_t running_ = 0;
};

}  // namespace engine
