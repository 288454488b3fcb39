/*
 * Stores a callable of any fitting type in a fixed buffer and hides that type behind two function
 * pointers. The constructor creates both while the type is still known: one calls the object, the
 * other moves or destroys it. They are set and cleared together, and null pointers mean empty.
 */
#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, size_t Capacity = 48>
class InlineFunction;

// A move-only callable kept inside the object: storing a lambda never allocates. A lambda
// that captures more than Capacity bytes does not compile; capture a pointer or a handle.
template <class R, class... Args, size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    // Excluding InlineFunction itself keeps this template from taking over moves, which would wrap
    // one function inside another.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction> &&
                                                std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    InlineFunction(F&& f) {  // NOLINT: converts like std::function
        using Fn = std::decay_t<F>;
        static_assert(sizeof(Fn) <= Capacity, "callback captures too much: capture a pointer or a handle");
        static_assert(alignof(Fn) <= alignof(std::max_align_t), "callback alignment too strict");
        // The move operations are noexcept, so a throwing move would end the program.
        static_assert(std::is_nothrow_move_constructible_v<Fn>, "callback must be nothrow-movable");
        new (buf_) Fn(std::forward<F>(f));
        invoke_ = [](void* p, Args&&... a) -> R { return (*static_cast<Fn*>(p))(std::forward<Args>(a)...); };
        // With a destination it moves the object there and destroys the source; with null it only
        // destroys.
        manage_ = [](void* dst, void* src) {
            if (dst) new (dst) Fn(std::move(*static_cast<Fn*>(src)));
            static_cast<Fn*>(src)->~Fn();
        };
    }
    InlineFunction(InlineFunction&& o) noexcept { MoveFrom(o); }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        // Without this test a self-move would destroy the callable before moving it.
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    void Reset() {
        if (manage_) manage_(nullptr, buf_);
        invoke_ = nullptr;
        manage_ = nullptr;
    }
    explicit operator bool() const { return invoke_ != nullptr; }
    // Calling an empty function jumps through a null pointer, so test it with operator bool first.
    R operator()(Args... a) { return invoke_(buf_, std::forward<Args>(a)...); }

private:
    // Expects this object to be empty already and leaves the other one empty.
    void MoveFrom(InlineFunction& o) {
        if (!o.manage_) return;
        o.manage_(buf_, o.buf_);
        invoke_ = o.invoke_;
        manage_ = o.manage_;
        o.invoke_ = nullptr;
        o.manage_ = nullptr;
    }
    alignas(std::max_align_t) unsigned char buf_[Capacity];
    R (*invoke_)(void*, Args&&...) = nullptr;
    void (*manage_)(void* dst, void* src) = nullptr;
};

}  // namespace engine
