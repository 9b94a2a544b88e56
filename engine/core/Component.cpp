#include <algorithm>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
uint64_t g_nextRoutine = 1;
std::unordered_set<uint64_t>& LiveRoutines() {
    static std::unordered_set<uint64_t> s;
    return s;
}
}  // namespace

namespace detail {
int CurrentFrame() { return Time::frameCount(); }
double CurrentTime() { return Time::timeAsDouble(); }
double CurrentRealTime() { return Time::unscaledTimeAsDouble(); }
}  // namespace detail

Component::~Component() {
    for (auto& s : routines_) {
        if (s.handle) {
            s.handle.destroy();
            LiveRoutines().erase(s.id);
        }
    }
}

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || isTransform_) return;
    enabled_ = enabled;
    if (destroyed_ || Runtime::Get().building()) return;
    if (enabled) {
        if (gameObject_->activeInHierarchy()) Runtime::Get().Activate(this);
    } else {
        Runtime::Get().Deactivate(this);
    }
}

// ---- routines ----

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!routine.valid()) return {};
    if (!gameObject_->activeInHierarchy() || destroyed_) {
        Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    uint64_t id = g_nextRoutine++;
    routines_.push_back(RoutineSlot{id, routine.Release()});
    LiveRoutines().insert(id);
    ResumeSlot(routines_.size() - 1);
    return RoutineHandle{id};
}

bool Component::ResumeSlot(size_t index) {
    routines_[index].running = true;
    routines_[index].handle.resume();
    RoutineSlot& s = routines_[index];
    s.running = false;
    if (s.handle.done() || s.stopped) {
        s.handle.destroy();
        s.handle = {};
        LiveRoutines().erase(s.id);
        s.id = 0;
        return false;
    }
    return true;
}

bool Component::WaitOver(const RoutineWait& w) {
    int frame = Time::frameCount();
    switch (w.kind) {
        case WaitKind::None: return true;
        case WaitKind::Frame: return frame > w.frame;
        case WaitKind::Seconds: return frame > w.frame && Time::timeAsDouble() >= w.target - 1e-5;
        case WaitKind::RealSeconds: return frame > w.frame && Time::unscaledTimeAsDouble() >= w.target - 1e-5;
        case WaitKind::Until: return frame > w.frame && w.until && w.until();
        case WaitKind::Routine: return !LiveRoutines().contains(w.routine);
    }
    return true;
}

void Component::ResumeRoutines() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineSlot& s = routines_[i];
        if (!s.handle || s.running || s.stopped) continue;
        if (!WaitOver(s.handle.promise().wait)) continue;
        ResumeSlot(i);
        if (destroyed_) break;
    }
    bool anyRunning = std::any_of(routines_.begin(), routines_.end(), [](const RoutineSlot& s) { return s.running; });
    if (!anyRunning) std::erase_if(routines_, [](const RoutineSlot& s) { return !s.handle; });
}

void Component::StopCoroutine(RoutineHandle handle) {
    for (auto& s : routines_) {
        if (s.id != handle.id || !s.handle) continue;
        if (s.running) {
            s.stopped = true;
        } else {
            s.handle.destroy();
            s.handle = {};
            LiveRoutines().erase(s.id);
            s.id = 0;
        }
    }
}

void Component::KillRoutines() {
    bool anyRunning = false;
    for (auto& s : routines_) {
        if (!s.handle) continue;
        if (s.running) {
            s.stopped = true;
            anyRunning = true;
        } else {
            s.handle.destroy();
            s.handle = {};
            LiveRoutines().erase(s.id);
            s.id = 0;
        }
    }
    if (!anyRunning) routines_.clear();
}

void Component::StopAllCoroutines() { KillRoutines(); }

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return handle.id != 0 && LiveRoutines().contains(handle.id);
}

size_t Component::RunningRoutineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const RoutineSlot& s) { return s.handle && !s.stopped; }));
}

// ---- messages and delayed calls ----

void Component::RegisterMessage(std::string name, std::function<void()> handler) {
    for (auto& [n, h] : messages_) {
        if (n == name) {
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
    std::vector<std::string> due;
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        if (it->due <= now + 1e-5) {
            due.push_back(it->name);
            if (it->repeat > 0) {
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
        if (destroyed_ || !gameObject_->activeInHierarchy()) return;
        if (!CallMessage(name)) Log::Warning("Trying to Invoke method: " + name + " couldn't be called.");
    }
}

}  // namespace engine
