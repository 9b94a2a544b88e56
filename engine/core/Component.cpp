/*
 * Runs a component's coroutines and its calls by name, and applies its enabled switch. A coroutine
 * gets a slot in routines_ and runs at once to its first suspension; ResumeRoutines continues it
 * whenever its wait is over. Delayed calls are queued as names, and RunInvokes hands the due ones
 * to CallMessage, which looks up the handler. Routines and handlers may start, stop or cancel
 * others while they run, so the code goes by index, works on copies and puts off removing slots.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Shared by all components, so a handle from one component never matches a slot in another.
// Starting at 1 leaves 0 for emptied slots.
uint64_t g_nextRoutine = 1;
}  // namespace

namespace detail {
int CurrentFrame() { return Time::frameCount(); }
double CurrentTime() { return Time::timeAsDouble(); }
double CurrentRealTime() { return Time::unscaledTimeAsDouble(); }
}  // namespace detail

Component::~Component() = default;  // the routine slots destroy their frames

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || isTransform_) return;
    enabled_ = enabled;
    // During a build, or once destroyed, only the flag changes and the runtime is not called.
    if (destroyed_ || Runtime::Get().building()) return;
    if (enabled) {
        if (gameObject_->activeInHierarchy()) Runtime::Get().Activate(this);
    } else {
        Runtime::Get().Deactivate(this);
    }
}

// ---- routines ----

RoutineHandle Component::StartRoutine(detail::RoutineFrame frame) {
    if (!frame) return {};
    if (!gameObject_->activeInHierarchy() || destroyed_) {
        Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    uint64_t id = g_nextRoutine++;
    routines_.push_back(RoutineSlot{id, std::move(frame)});
    // The first stretch runs before the caller gets its handle. A routine that ends without
    // suspending still returns a non-empty handle, but IsRoutineRunning reports false for it.
    ResumeSlot(routines_.size() - 1);
    return RoutineHandle{id};
}

// Ends a slot's routine: the slot reads empty first, then the frame goes (its locals' destructors may
// start routines on this component and so move the slots).
void Component::EndSlot(RoutineSlot& slot) {
    detail::RoutineFrame ending = std::move(slot.frame);
    slot.id = 0;
    slot.stopped = false;
}

bool Component::ResumeSlot(size_t index) {
    routines_[index].running = true;
    // The deepest awaited child goes on; when it ends its parent continues, and so on up the chain.
    routines_[index].frame.promise().Innermost().self.resume();
    // Looked up again because the routine may have started others and made routines_ reallocate.
    // The index still holds, since slots are not erased while any routine is running.
    RoutineSlot& s = routines_[index];
    s.running = false;
    if (s.frame.done() || s.stopped) {
        EndSlot(s);
        return false;
    }
    return true;
}

bool Component::WaitOver(const RoutineWait& w) {
    int frame = Time::frameCount();
    switch (w.kind) {
        case WaitKind::None: return true;
        case WaitKind::Frame: return frame > w.frame;
        // The frame test makes even a zero-second wait last until a later frame. The tolerance
        // absorbs rounding: with a target of 2.0, a time of 1.999995 counts as reached.
        case WaitKind::Seconds: return frame > w.frame && Time::timeAsDouble() >= w.target - 1e-5;
        case WaitKind::RealSeconds: return frame > w.frame && Time::unscaledTimeAsDouble() >= w.target - 1e-5;
        // The condition is first asked in a later frame than the one the wait began in. An empty
        // condition never ends the wait.
        case WaitKind::Until: return frame > w.frame && w.until && w.until();
    }
    return true;
}

void Component::ResumeRoutines() {
    // The size is read on every pass because a resumed routine may append slots.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineSlot& s = routines_[i];
        if (!s.frame || s.running || s.stopped) continue;
        if (!WaitOver(s.frame.promise().Innermost().wait)) continue;
        ResumeSlot(i);
        if (destroyed_) break;
    }
    bool anyRunning = std::any_of(routines_.begin(), routines_.end(), [](const RoutineSlot& s) { return s.running; });
    // Erasing shifts the slots, which would break the index held by a ResumeSlot further up the
    // stack, so emptied slots wait until nothing is running.
    if (!anyRunning) std::erase_if(routines_, [](const RoutineSlot& s) { return !s.frame; });
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (!handle) return;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineSlot& s = routines_[i];
        if (s.id != handle.id || !s.frame) continue;
        if (s.running) {
            // A coroutine's frame must not be destroyed while it executes, so a routine that stops
            // itself is only marked; ResumeSlot ends it once it suspends.
            s.stopped = true;
        } else {
            EndSlot(s);
        }
        return;
    }
}

void Component::KillRoutines() {
    bool anyRunning = false;
    // Frames are moved here rather than destroyed inside the loop, because their locals'
    // destructors could start routines and reallocate routines_ under the iteration.
    std::vector<detail::RoutineFrame> ending;
    for (auto& s : routines_) {
        if (!s.frame) continue;
        if (s.running) {
            s.stopped = true;
            anyRunning = true;
        } else {
            ending.push_back(std::move(s.frame));
            s.id = 0;
        }
    }
    if (!anyRunning) routines_.clear();
    ending.clear();  // last: the frames' locals may call back into this component
}

void Component::StopAllCoroutines() { KillRoutines(); }

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    if (!handle) return false;
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const RoutineSlot& s) { return s.id == handle.id && s.frame && !s.stopped; });
}

size_t Component::RunningRoutineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const RoutineSlot& s) { return s.frame && !s.stopped; }));
}

// ---- messages and delayed calls ----

void Component::RegisterMessage(std::string name, std::function<void()> handler) {
    for (auto& [n, h] : messages_) {
        if (n == name) {
            // Replacing the handler keeps names unique, so the first match in CallMessage is the
            // only one.
            h = std::move(handler);
            return;
        }
    }
    messages_.emplace_back(std::move(name), std::move(handler));
}

bool Component::HasMessage(std::string_view name) const {
    return std::any_of(messages_.begin(), messages_.end(), [&](const auto& m) { return m.first == name; });
}

bool Component::CallMessage(std::string_view name) {
    for (auto& [n, h] : messages_) {
        if (n == name) {
            auto fn = h;  // the handler may re-register while running
            fn();
            return true;
        }
    }
    return false;
}

void Component::Invoke(std::string_view name, float seconds) { InvokeRepeating(name, seconds, 0.f); }

void Component::InvokeRepeating(std::string_view name, float seconds, float repeatRate) {
    // A call queued on an inactive object or destroyed component is dropped without a log line,
    // unlike a coroutine start.
    if (!gameObject_->activeInHierarchy() || destroyed_) return;
    invokes_.push_back(InvokeEntry{std::string(name), Time::timeAsDouble() + seconds, repeatRate});
}

void Component::CancelInvoke(std::string_view name) {
    std::erase_if(invokes_, [&](const InvokeEntry& e) { return e.name == name; });
}
void Component::CancelInvoke() { invokes_.clear(); }

bool Component::IsInvoking(std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) { return e.name == name; });
}

void Component::RunInvokes() {
    double now = Time::timeAsDouble();
    // Due names are gathered before any handler runs, because a handler may queue or cancel calls
    // and so change invokes_ during the walk.
    std::vector<std::string> due;
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        if (it->due <= now + 1e-5) {
            due.push_back(it->name);
            if (it->repeat > 0) {
                // Counts from the planned time, not from now, so a late frame does not shift the
                // rhythm: due at 2.0 with a repeat of 0.5 and run at 2.03, the next is due at 2.5.
                // An entry fires at most once per pass, so a backlog is worked off one call per
                // pass.
                it->due += it->repeat;
                ++it;
            } else {
                it = invokes_.erase(it);
            }
        } else {
            ++it;
        }
    }
    for (auto& name : due) {
        // Checked before each call, since the previous handler may have destroyed the component or
        // deactivated its object.
        if (destroyed_ || !gameObject_->activeInHierarchy()) return;
        if (!CallMessage(name)) Log::Warning("Trying to Invoke method: " + name + " couldn't be called.");
    }
}

}  // namespace engine
