#pragma once
// Sending pointer events to the components that handle them.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class ExecuteEvents {
public:
    // Calls fn on every live component of `go` implementing H. A handler may deactivate or destroy
    // things; later handlers are skipped once they stop being live. True when one was called.
    template <typename H>
    static bool Execute(GameObject* go, const std::function<void(H&)>& fn) {
        if (!go || !go->activeInHierarchy()) return false;
        std::vector<Ref<Component>> targets;
        for (const auto& c : go->components())
            if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
        bool any = false;
        for (auto& r : targets) {
            Component* c = r.get();
            if (!c || c->IsDestroyRequested() || !c->isActiveAndEnabled()) continue;
            fn(*dynamic_cast<H*>(c));
            any = true;
        }
        return any;
    }

    // True when `go` has a live component implementing H.
    template <typename H>
    static bool CanHandle(const GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        for (const auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) && !c->IsDestroyRequested() && c->isActiveAndEnabled()) return true;
        return false;
    }

    // The nearest object from `go` upwards that can handle H, or nullptr.
    template <typename H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    // Sends to the nearest handler upwards; returns the object that got it.
    template <typename H>
    static GameObject* ExecuteHierarchy(GameObject* go, const std::function<void(H&)>& fn) {
        GameObject* handler = GetEventHandler<H>(go);
        if (handler) Execute<H>(handler, fn);
        return handler;
    }
};

}  // namespace engine
