/*
 * Wraps an Action with a name so that raising it leaves a trace in the log. Listeners are added
 * under an id and an optional owner, and can be removed by either.
 */
#pragma once
// A named data-asset event holding a parameterless multicast action.
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Log.h"

namespace engine {

class GameEvent {
public:
    explicit GameEvent(std::string name = "GameEvent") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    int Add(std::function<void()> fn, const void* owner = nullptr) { return action_.Add(std::move(fn), owner); }
    void Remove(int id) { action_.Remove(id); }
    void RemoveOwner(const void* owner) { action_.RemoveOwner(owner); }
    bool HasListeners() const { return !action_.empty(); }

    void Raise() const {
        // Raising with no listeners is not an error: it logs an information line and calls
        // nothing.
        if (action_.empty()) {
            Log::Info("Tried to raise " + name_ + " but game event is null");
            return;
        }
        Log::Info(name_ + " event raised");
        action_.Invoke();
    }

private:
    std::string name_;
    Action<> action_;
};

}  // namespace engine
