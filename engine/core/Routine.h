#pragma once
// Routines: C++20 coroutines owned by a component.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds(0.5f);   // scaled game time
//       co_await engine::NextFrame();             // one frame
//       co_await engine::WaitUntil([&] { return ready; });
//       co_await StartCoroutine(Other());         // waits for another routine
//   }
//   StartCoroutine(Blink());
//
// A started routine runs at once up to its first wait, then resumes in the routine phase of the frame
// (after Update, before LateUpdate) when its wait is over. A wait never ends in the frame it began.
// Routines stop when their component is destroyed or its object deactivated; stopping destroys the
// coroutine frame, which runs the destructors of its locals.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;

enum class WaitKind { None, Frame, Seconds, RealSeconds, Until, Routine };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double target = 0;            // time to reach for Seconds / RealSeconds
    int frame = 0;                // frame in which the wait began
    std::function<bool()> until;  // for Until
    uint64_t routine = 0;         // for Routine
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // game rules never throw
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    Handle Release() { return std::exchange(h_, {}); }

private:
    Handle h_{};
};

// Identifies a started routine. Empty (id 0) when nothing was started.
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
    void await_suspend(Routine::Handle h) {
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
inline auto WaitUntil(std::function<bool()> condition) {
    return detail::WaitAwaiter{[c = std::move(condition)](RoutineWait& w) mutable {
        w.kind = WaitKind::Until;
        w.until = std::move(c);
    }};
}
inline auto WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}
// Waits until the routine behind `handle` has finished (or was stopped).
inline auto WaitFor(RoutineHandle handle) {
    return detail::WaitAwaiter{[handle](RoutineWait& w) {
        w.kind = WaitKind::Routine;
        w.routine = handle.id;
    }};
}
inline auto operator co_await(RoutineHandle handle) { return WaitFor(handle); }

}  // namespace engine
