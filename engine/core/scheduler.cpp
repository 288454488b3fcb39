/*
 * Drives component coroutines and delayed method calls. Start places a coroutine in a record and
 * resumes it at once; its awaiters then call Suspend or StartChild to note what it waits for, and
 * the frame hooks resume records whose wait is over. Resuming can start other routines and grow
 * records_, so code refers to records by index across a resume. A generation number per slot keeps
 * old handles from matching a new occupant. Delayed calls sit in a separate list that RunInvokes
 * works through.
 */
#include "engine/core/scheduler.h"

#include <new>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace engine {
namespace {
// Slack for rounding in summed times, so a timer that lands a hair short fires now instead of a
// frame later.
constexpr double kEps = 1e-9;

// Coroutine frames by size class, reused so that steady-state routines do not allocate.
struct FramePool {
    static constexpr size_t kGranule = 64, kClasses = 32;
    std::vector<void*> lists[kClasses];
    // Rounds up to whole granules: 64 bytes is class 1, 65 is class 2. Sizes above 1984 reach
    // class 32 and bypass the pool.
    static size_t ClassOf(size_t size) { return (size + kGranule - 1) / kGranule; }
    void* Alloc(size_t size) {
        size_t c = ClassOf(size);
        if (c >= kClasses) return ::operator new(size);
        auto& l = lists[c];
        if (!l.empty()) {
            void* p = l.back();
            l.pop_back();
            return p;
        }
        // Allocates the full class size, not the requested one, so the block can later serve any
        // frame of that class.
        return ::operator new(c * kGranule);
    }
    // The size must equal the one given to Alloc, because it alone selects the list.
    void Free(void* p, size_t size) {
        size_t c = ClassOf(size);
        if (c >= kClasses) {
            ::operator delete(p);
            return;
        }
        lists[c].push_back(p);
    }
    ~FramePool() {
        for (auto& l : lists)
            for (void* p : l) ::operator delete(p);
    }
};
FramePool& Frames() {
    static FramePool pool;
    return pool;
}

RoutineScheduler& Sched() { return Engine::Get().scheduler(); }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Frames().Alloc(size); }
void Routine::promise_type::operator delete(void* p, std::size_t size) { Frames().Free(p, size); }

bool RoutineHandle::IsRunning() const {
    Engine* e = Engine::current();
    return e && e->scheduler().IsRunning(*this);
}

// Gives the child to the scheduler, clearing the awaiter's own handle first. Returning false makes
// the parent continue without suspending.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    Handle c = child;
    child = nullptr;
    return Sched().StartChild(parent, c);
}

void detail::SuspendCurrent(Routine::Handle h, WaitKind kind, double seconds, bool (*pred)(void*), void* ctx) {
    Sched().Suspend(h, kind, seconds, pred, ctx);
}

RoutineScheduler::RoutineScheduler() {
    records_.reserve(1024);
    free_.reserve(1024);
    invokes_.reserve(512);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

// Slots stay in records_ with a raised generation, so handles from before the call report not
// running.
void RoutineScheduler::Clear() {
    for (uint32_t i = 0; i < records_.size(); ++i)
        if (records_[i].alive) {
            records_[i].running = false;
            Free(i);
        }
    invokes_.clear();
}

// Hashes byte by byte with wrapping multiplication. Zero is reserved for the empty name, so a hash
// that comes out as 0 becomes 1.
uint64_t RoutineScheduler::NameId(std::string_view name) {
    if (name.empty()) return 0;
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h ? h : 1;
}

// Takes over the coroutine and runs it to its first wait before returning, so the returned handle
// may already be finished. A null coroutine yields a default handle.
RoutineHandle RoutineScheduler::Start(Component* owner, uint64_t nameId, Routine::Handle h) {
    if (!h) return {};
    uint32_t idx;
    if (!free_.empty()) {
        idx = free_.back();
        free_.pop_back();
    } else {
        idx = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[idx];
    // Read before Resume, since finishing raises it: a routine that ends at once in generation 1
    // leaves the slot at 2, and the returned handle correctly reads as not running.
    uint32_t gen = r.generation;
    r.h = h;
    r.owner = Handle<Component>(owner);
    r.ownerRaw = owner;
    r.nameId = nameId;
    r.parent = UINT32_MAX;
    r.kind = detail::WaitKind::None;
    r.alive = true;
    r.running = false;
    r.killRequested = false;
    // Lets Suspend and StartChild find the record from the coroutine handle alone.
    h.promise().record = idx;
    ++running_;
    Resume(idx);
    return {idx, gen};
}

// Returns true when the parent must stay suspended. If the owner is gone, the child is destroyed
// unrun.
bool RoutineScheduler::StartChild(Routine::Handle parent, Routine::Handle child) {
    uint32_t pidx = parent.promise().record;
    const Component* owner = records_[pidx].ownerRaw;
    Component* ownerLive = records_[pidx].owner.Get();
    if (!ownerLive) {
        child.destroy();
        return false;
    }
    records_[pidx].kind = detail::WaitKind::Child;
    RoutineHandle ch = Start(ownerLive, 0, child);
    (void)owner;
    if (!IsRunning(ch)) {  // finished without waiting: the parent goes on at once
        records_[pidx].kind = detail::WaitKind::None;
        return false;
    }
    // Linked only once the child is known to be waiting. A child that finishes inside Start has no
    // parent on record, so it cannot resume one that is still suspending.
    records_[ch.index].parent = pidx;
    return true;
}

void RoutineScheduler::Suspend(Routine::Handle h, detail::WaitKind kind, double seconds, bool (*pred)(void*),
                               void* ctx) {
    uint32_t idx = h.promise().record;
    if (idx >= records_.size()) return;
    Record& r = records_[idx];
    const TimeState& t = CurrentTime();
    r.kind = kind;
    r.pred = pred;
    r.ctx = ctx;
    r.frame = t.frame;
    r.fixedStep = t.fixedSteps;
    // Real-time waits use the unscaled clock and the rest use game time: a 2 second game wait
    // begun at 10 is due at 12.
    r.until = kind == detail::WaitKind::RealSeconds ? t.unscaledTime + seconds : t.time + seconds;
}

void RoutineScheduler::Resume(uint32_t idx) {
    Routine::Handle h = records_[idx].h;
    records_[idx].running = true;
    records_[idx].kind = detail::WaitKind::None;
    h.resume();
    Record& r = records_[idx];  // the vector may have grown meanwhile
    r.running = false;
    if (!r.alive) return;
    bool finished = h.done();
    if (finished || r.killRequested) {
        // Copied before Free, after which the slot may be given to another routine.
        uint32_t parent = r.parent;
        Free(idx);
        if (finished && parent < records_.size() && records_[parent].alive &&
            records_[parent].kind == detail::WaitKind::Child && !records_[parent].running) {
            if (records_[parent].owner)
                Resume(parent);
            else
                Kill(parent);
        }
    }
}

// A coroutine may only be destroyed while suspended, so a running one is merely flagged and Resume
// frees it. IsRunning reports false from the moment of the flag.
void RoutineScheduler::Kill(uint32_t idx) {
    Record& r = records_[idx];
    if (!r.alive) return;
    if (r.running)
        r.killRequested = true;  // destroyed when it next suspends
    else
        Free(idx);
}

void RoutineScheduler::Free(uint32_t idx) {
    Record& r = records_[idx];
    if (!r.alive) return;
    r.alive = false;
    Routine::Handle h = r.h;
    r.h = nullptr;
    r.owner.Reset();
    r.ownerRaw = nullptr;
    r.pred = nullptr;
    r.ctx = nullptr;
    // Invalidates outstanding handles; 0 is skipped when the counter wraps.
    if (++r.generation == 0) r.generation = 1;
    free_.push_back(idx);
    --running_;
    // Children of this routine lose their link, otherwise their end could resume whatever takes
    // over the slot.
    for (auto& other : records_)
        if (other.alive && other.parent == idx) other.parent = UINT32_MAX;
    // Comes last because destroying the frame runs destructors of its locals, which may call back
    // into the scheduler.
    if (h) h.destroy();
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (IsRunning(h)) Kill(h.index);
}

// Child routines are started with id 0, so stopping a nonzero name does not match them, whereas
// StopAll finds them by owner.
void RoutineScheduler::StopNamed(const Component* owner, uint64_t nameId) {
    for (uint32_t i = 0; i < records_.size(); ++i)
        if (records_[i].alive && records_[i].ownerRaw == owner && records_[i].nameId == nameId) Kill(i);
}

void RoutineScheduler::StopAll(const Component* owner) {
    // Cheap exit for deactivation, which calls this once per component.
    if (running_ == 0) return;
    for (uint32_t i = 0; i < records_.size(); ++i)
        if (records_[i].alive && records_[i].ownerRaw == owner) Kill(i);
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    return h.index < records_.size() && records_[h.index].alive && records_[h.index].generation == h.generation &&
           !records_[h.index].killRequested;
}

bool RoutineScheduler::Due(const Record& r) const {
    const TimeState& t = CurrentTime();
    // A wait lasts at least until the next frame, even for zero seconds.
    if (t.frame <= r.frame) return false;
    switch (r.kind) {
        case detail::WaitKind::NextFrame: return true;
        // With no game time passing in this frame, game waits hold even if their time has come.
        case detail::WaitKind::GameSeconds: return t.delta > 0 && t.time >= r.until - kEps;
        case detail::WaitKind::RealSeconds: return t.unscaledTime >= r.until - kEps;
        case detail::WaitKind::Until: return r.pred && r.pred(r.ctx);
        // Fixed-step waits are resumed by ResumeAfterFixedStep and child waits by the child's end.
        default: return false;
    }
}

void RoutineScheduler::ResumeAfterFixedStep() {
    const TimeState& t = CurrentTime();
    // The count is fixed up front, so records appended by a resumed routine are not visited in
    // this pass. A wait noted at step 5 resumes once the counter reads 6.
    for (uint32_t i = 0, n = static_cast<uint32_t>(records_.size()); i < n; ++i) {
        Record& r = records_[i];
        if (!r.alive || r.running || r.kind != detail::WaitKind::NextFixedStep || t.fixedSteps <= r.fixedStep)
            continue;
        if (!r.owner)
            Kill(i);
        else
            Resume(i);
    }
}

void RoutineScheduler::ResumeAfterUpdate() {
    for (uint32_t i = 0, n = static_cast<uint32_t>(records_.size()); i < n; ++i) {
        Record& r = records_[i];
        if (!r.alive || r.running) continue;
        // An ownerless routine is killed without checking its wait, so its predicate is not called
        // with a context that may be gone.
        if (!r.owner) {
            Kill(i);
            continue;
        }
        if (Due(r)) Resume(i);
    }
}

void RoutineScheduler::Invoke(Component* owner, const MethodInfo* method, uint64_t nameId, double delay,
                              double period) {
    InvokeRecord rec;
    rec.owner = Handle<Component>(owner);
    rec.ownerRaw = owner;
    rec.method = method;
    rec.nameId = nameId;
    // A negative delay counts as zero.
    rec.at = CurrentTime().time + (delay > 0 ? delay : 0);
    rec.period = period;
    rec.alive = true;
    for (auto& slot : invokes_)
        if (!slot.alive) {
            slot = rec;
            return;
        }
    invokes_.push_back(rec);
}

// Only marks the records, so a method called from RunInvokes can cancel without disturbing that
// loop.
void RoutineScheduler::CancelInvoke(const Component* owner, uint64_t nameId, bool all) {
    for (auto& r : invokes_)
        if (r.alive && r.ownerRaw == owner && (all || r.nameId == nameId)) r.alive = false;
}

bool RoutineScheduler::IsInvoking(const Component* owner, uint64_t nameId, bool any) const {
    for (auto& r : invokes_)
        if (r.alive && r.ownerRaw == owner && r.owner && (any || r.nameId == nameId)) return true;
    return false;
}

void RoutineScheduler::RunInvokes() {
    const TimeState& t = CurrentTime();
    if (t.delta <= 0) return;  // nothing fires while paused
    for (size_t i = 0, n = invokes_.size(); i < n; ++i) {
        InvokeRecord& r = invokes_[i];
        if (!r.alive) continue;
        Component* owner = r.owner.Get();
        if (!owner) {
            r.alive = false;
            continue;
        }
        if (t.time < r.at - kEps) continue;
        const MethodInfo* m = r.method;
        // Updated before the call, so the method sees its one-shot as already done. Repeats
        // advance from the due time, not the current one: due at 1.0 with period 0.5 and fired at
        // 1.2, the next is 1.5. A late repeat catches up one call per pass.
        if (r.period > 0)
            r.at += r.period;
        else
            r.alive = false;
        m->call(*owner);  // may add or cancel invokes; `r` is not used after this
    }
}

}  // namespace engine
