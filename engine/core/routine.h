#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

namespace engine {

class Component;

// A routine is a C++20 coroutine started on a component (Component::StartRoutine). It runs at
// once up to its first wait and is resumed by the engine after the frame's updates, or after
// a physics step for NextFixedStep. It never outlives its component, and deactivating the
// component's object stops it. Routines are member functions taking their arguments by value.
class Routine {
public:
    struct promise_type {
        uint32_t record = UINT32_MAX;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        // Frames come from a free list so steady-state routines do not touch the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }
    // co_await child() runs the child as a routine of the same component and waits for it.
    struct ChildAwaiter {
        Handle child;
        uint32_t childRecord = UINT32_MAX;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// Identifies one started routine; stale once it ends.
struct RoutineHandle {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
};

namespace detail {
enum class WaitKind : uint8_t { None, NextFrame, NextFixedStep, GameSeconds, RealSeconds, Until, Child };
void SuspendCurrent(Routine::Handle h, WaitKind kind, double seconds, bool (*pred)(void*), void* ctx);
}  // namespace detail

struct WaitAwaiter {
    detail::WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendCurrent(h, kind, seconds, nullptr, nullptr); }
    void await_resume() const noexcept {}
};

// Seconds of game time: follows the time scale, never ends while paused.
inline WaitAwaiter Wait(double seconds) { return {detail::WaitKind::GameSeconds, seconds}; }
// Seconds of unscaled time (the frame's own dt, so headless runs stay exact).
inline WaitAwaiter WaitRealtime(double seconds) { return {detail::WaitKind::RealSeconds, seconds}; }
// The next frame's routine pass; runs even at time scale 0.
inline WaitAwaiter NextFrame() { return {detail::WaitKind::NextFrame, 0}; }
// Right after the next physics step; none happen while paused.
inline WaitAwaiter NextFixedStep() { return {detail::WaitKind::NextFixedStep, 0}; }

template <class F>
struct UntilAwaiter {
    F pred;
    static bool Call(void* p) { return (*static_cast<F*>(p))(); }
    bool await_ready() { return pred(); }
    void await_suspend(Routine::Handle h) { detail::SuspendCurrent(h, detail::WaitKind::Until, 0, &Call, &pred); }
    void await_resume() const noexcept {}
};
// Checked once per frame after the updates.
template <class F>
UntilAwaiter<F> Until(F pred) {
    return UntilAwaiter<F>{std::move(pred)};
}

}  // namespace engine
