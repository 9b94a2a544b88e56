#pragma once
// Routines: C++20 coroutines run by a component, nesting like tasks.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds(0.5f);   // scaled game time
//       co_await engine::NextFrame();             // one frame
//       co_await engine::WaitUntil([&] { return ready; });   // see WaitUntil for owning conditions
//       co_await Fade();                          // a child routine, run to its end
//       int found = co_await Count();             // a child returning a value (a RoutineOf<int>)
//   }
//   StartCoroutine(Blink());
//
// A routine object owns its coroutine frame: it is move-only, and destroying it destroys the frame,
// which runs the destructors of its locals. StartCoroutine hands the routine to the component, which
// owns it from then on; the RoutineHandle it returns only names it (StopCoroutine, IsRoutineRunning).
//
// A started routine runs at once up to its first wait, then resumes in the routine phase of the frame
// (after Update, before LateUpdate) when its wait is over. A wait never ends in the frame it began.
// Awaiting a child runs the child at once up to its first wait; the parent goes on, with the child's
// result, as soon as the child ends. The child lives inside the parent's frame: stopping the parent
// (StopCoroutine, destroying the component, deactivating its object) destroys the child it awaits.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

enum class WaitKind { None, Frame, Seconds, RealSeconds, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double target = 0;            // time to reach for Seconds / RealSeconds
    int frame = 0;                // frame in which the wait began
    std::function<bool()> until;  // for Until
};

namespace detail {

// What every routine's promise carries, whatever it returns.
struct RoutinePromiseBase {
    RoutineWait wait;
    std::coroutine_handle<> self;
    std::coroutine_handle<> continuation;  // the parent awaiting this routine; empty for a started one
    RoutinePromiseBase* child = nullptr;   // the child this routine awaits right now

    // The routine whose wait decides when the chain goes on: the deepest awaited child.
    RoutinePromiseBase& Innermost() {
        RoutinePromiseBase* p = this;
        while (p->child) p = p->child;
        return *p;
    }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            std::coroutine_handle<> parent = h.promise().continuation;
            return parent ? parent : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { std::terminate(); }  // game rules never throw
};

template <typename T>
struct RoutineResult {
    std::optional<T> value;
    template <typename U = T>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};
template <>
struct RoutineResult<void> {
    void return_void() {}
};

// An owned coroutine frame of any result type: destroying it destroys the frame.
class RoutineFrame {
public:
    RoutineFrame() = default;
    RoutineFrame(std::coroutine_handle<> h, RoutinePromiseBase* p) : h_(h), p_(p) {}
    RoutineFrame(RoutineFrame&& o) noexcept : h_(std::exchange(o.h_, {})), p_(std::exchange(o.p_, nullptr)) {}
    RoutineFrame& operator=(RoutineFrame&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }
    RoutineFrame(const RoutineFrame&) = delete;
    RoutineFrame& operator=(const RoutineFrame&) = delete;
    ~RoutineFrame() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(h_); }
    bool done() const { return h_.done(); }
    RoutinePromiseBase& promise() const { return *p_; }
    void Reset() {
        p_ = nullptr;
        if (auto h = std::exchange(h_, {})) h.destroy();
    }

private:
    std::coroutine_handle<> h_{};
    RoutinePromiseBase* p_ = nullptr;
};

}  // namespace detail

// A routine whose end yields a T to the routine awaiting it.
template <typename T>
class RoutineOf {
public:
    struct promise_type : detail::RoutinePromiseBase, detail::RoutineResult<T> {
        RoutineOf get_return_object() {
            auto h = std::coroutine_handle<promise_type>::from_promise(*this);
            self = h;
            return RoutineOf(h);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    RoutineOf() = default;
    RoutineOf(RoutineOf&&) noexcept = default;
    RoutineOf& operator=(RoutineOf&&) noexcept = default;

    bool valid() const { return static_cast<bool>(frame_); }
    // Gives up ownership of the frame (the component that starts it takes it).
    detail::RoutineFrame TakeFrame() && { return std::move(frame_); }

    // Awaited by another routine: runs as its child and hands back its result.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{std::move(*this)}; }

private:
    explicit RoutineOf(Handle h) : frame_(h, &h.promise()) {}
    Handle handle() const { return Handle::from_promise(static_cast<promise_type&>(frame_.promise())); }

    detail::RoutineFrame frame_;
};

template <typename T>
struct RoutineOf<T>::ChildAwaiter {
    RoutineOf child;  // owned here, inside the parent's frame
    detail::RoutinePromiseBase* parent = nullptr;
    bool await_ready() const noexcept { return !child.valid() || child.handle().done(); }
    template <typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        parent = &h.promise();
        parent->child = &child.handle().promise();
        child.handle().promise().continuation = h;
        return child.handle();
    }
    T await_resume() {
        if (parent) parent->child = nullptr;
        if constexpr (!std::is_void_v<T>) {
            if (!child.valid() || !child.handle().promise().value) return T{};
            return std::move(*child.handle().promise().value);
        }
    }
};

using Routine = RoutineOf<void>;

// Names a started routine on its component. Empty (id 0) when nothing was started.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
int CurrentFrame();
double CurrentTime();
double CurrentRealTime();
template <typename Fill>
struct WaitAwaiter {
    Fill fill;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        RoutineWait& w = h.promise().wait;
        w = RoutineWait{};
        w.frame = CurrentFrame();
        fill(w);
    }
    void await_resume() const noexcept {}
};
// Spelled out for compilers without aggregate deduction (clang before 17).
template <typename Fill>
WaitAwaiter(Fill) -> WaitAwaiter<Fill>;
}  // namespace detail

inline auto NextFrame() {
    return detail::WaitAwaiter{[](RoutineWait& w) { w.kind = WaitKind::Frame; }};
}
inline auto WaitForSeconds(float seconds) {
    return detail::WaitAwaiter{[seconds](RoutineWait& w) {
        w.kind = WaitKind::Seconds;
        w.target = detail::CurrentTime() + seconds;
    }};
}
inline auto WaitForSecondsRealtime(float seconds) {
    return detail::WaitAwaiter{[seconds](RoutineWait& w) {
        w.kind = WaitKind::RealSeconds;
        w.target = detail::CurrentRealTime() + seconds;
    }};
}
namespace detail {
inline auto UntilAwaiter(std::function<bool()> condition) {
    return WaitAwaiter{[c = std::move(condition)](RoutineWait& w) mutable {
        w.kind = WaitKind::Until;
        w.until = std::move(c);
    }};
}
// A condition that may be written inside the co_await itself: a named one (an lvalue, copied into the
// wait), or a temporary with nothing to destroy ([this], [&], plain pointers and numbers).
// A temporary that owns something (a lambda capturing a shared_ptr or a string, a std::function) is
// refused: g++ 12 destroys such a temporary of a co_await expression twice at the suspension (a double
// free / use after free under ASan and valgrind), whatever the callee does with it. Name it first:
//
//   auto answered = [state] { return state->done; };
//   co_await engine::WaitUntil(answered);
//
// The wait keeps its own copy of the condition in the routine's frame until the next wait begins.
template <typename F>
concept ConditionSafeInCoAwait =
    std::is_constructible_v<std::function<bool()>, F> &&
    (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>);
}  // namespace detail

template <typename F>
    requires detail::ConditionSafeInCoAwait<F>
auto WaitUntil(F&& condition) {
    return detail::UntilAwaiter(std::function<bool()>(std::forward<F>(condition)));
}
template <typename F>
    requires detail::ConditionSafeInCoAwait<F>
auto WaitWhile(F&& condition) {
    return detail::UntilAwaiter([c = std::function<bool()>(std::forward<F>(condition))] { return !c(); });
}

}  // namespace engine
