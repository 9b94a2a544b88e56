/*
 * Builds scene objects, keeps their active state in step with the hierarchy, delivers named
 * messages and queues destruction. The runtime singleton holds the object list and the destroy
 * queues; the functions here fill those queues, and look-ups scan that list. A change of active
 * state flows from SetActive into RefreshActive, which deals with an object's own components
 * before going down to its children. Component callbacks may change the very lists being walked,
 * so the loops around them go by index, over a copy or through Ref handles.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    // Lets RefreshActive skip the transform with a flag test instead of a cast.
    t->isTransform_ = true;
    t->gameObject_ = this;
    // The raw pointer must be taken before the move below empties t; components_ stays the owner.
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto* go = new GameObject(std::move(name));
    Runtime::Get().Register(go);
    if (parent) go->transform_->SetParent(parent, false);
    return go;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    // The owner is set before the component is listed, and AddComponent tells the runtime only
    // afterwards, so by then the component knows its object and GetComponent can find it.
    c->gameObject_ = this;
    components_.push_back(std::move(c));
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* c : transform_->children()) c->gameObject()->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform_->parent();
    // A root has no parent to hold it back, so it counts as having an active one.
    RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    // Children depend only on this object's effective state, so if that stays the same the whole
    // subtree can be left alone. Under an inactive parent, SetActive(false) just records
    // activeSelf_ and stops here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Runtime& rt = Runtime::Get();
    // Walk by index: callbacks may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->isTransform_ || c->destroyed_) continue;
        if (now) {
            // While the runtime is building, only the flag changes and no component is activated
            // from here.
            if (!rt.building()) rt.Activate(c);
        } else {
            rt.Deactivate(c);
            c->KillRoutines();
            c->invokes_.clear();
        }
        if (activeInHierarchy_ != now) return;  // a callback flipped us again; that call finished the job
    }
    // The callbacks may have moved or destroyed children: a child that left was refreshed by its move.
    auto children = transform_->children();
    for (Transform* child : children) {
        if (child->parent() != transform_ || child->gameObject()->LifeToken().expired()) continue;
        child->gameObject()->RefreshActive(activeInHierarchy_);
    }
}

bool GameObject::SendMessage(std::string_view name) {
    if (!activeInHierarchy_) return false;
    bool handled = false;
    // Receivers are gathered before the first call, so handlers may add components without
    // disturbing the loop. A Ref reads empty once its target is destroyed, so a component removed
    // by an earlier handler is skipped.
    std::vector<Ref<Component>> targets;
    for (auto& c : components_)
        if (!c->destroyed_ && c->HasMessage(name)) targets.emplace_back(c.get());
    for (auto& r : targets) {
        // The |= does not short-circuit: later components still get the message after one has
        // handled it.
        if (Component* c = r.get()) handled |= c->CallMessage(name);
    }
    return handled;
}

void GameObject::BroadcastMessage(std::string_view name) {
    if (!activeInHierarchy_) return;
    SendMessage(name);
    auto children = transform_->children();
    for (Transform* c : children) c->gameObject()->BroadcastMessage(name);
}

// The runtime's own list (empty slots skipped), so a look-up copies nothing.
GameObject* GameObject::Find(std::string_view name) {
    for (const auto& go : Runtime::Get().objects_)
        if (go && go->activeInHierarchy_ && !go->destroyRequested_ && go->name_ == name) return go.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& go : Runtime::Get().objects_)
        if (go && go->activeInHierarchy_ && !go->destroyRequested_ && go->tag_ == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (const auto& go : Runtime::Get().objects_)
        if (go && go->activeInHierarchy_ && !go->destroyRequested_ && go->tag_ == tag) out.push_back(go.get());
    return out;
}

namespace detail {
void ComponentAdded(GameObject* go, Component* c) { Runtime::Get().OnComponentAdded(go, c); }
std::vector<GameObject*> AllObjects() { return Runtime::Get().objects(); }
}  // namespace detail

void Destroy(GameObject* object) {
    if (!object || object->IsDestroyRequested()) return;
    // Marks the whole subtree at once, so Find and the tag look-ups stop returning it this frame,
    // but queues only the top object. With two children that makes three marks and one queue
    // entry. An explicit stack replaces recursion.
    std::vector<Transform*> stack{object->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->MarkDestroyRequested();
        for (Transform* c : t->children()) stack.push_back(c);
    }
    Runtime::Get().destroyQueue_.push_back(object);
}

void Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0) {
        Destroy(object);
        return;
    }
    // Stores an absolute deadline: 2.5 seconds asked for at time 10 gives 12.5. The object is not
    // marked yet, so look-ups still find it while it waits.
    Runtime::Get().delayedDestroys_.emplace_back(Time::timeAsDouble() + delaySeconds, object);
}

void Destroy(Component* component) {
    if (!component || component->IsDestroyRequested()) return;
    // transform_ is a raw pointer used without null checks, so the transform has to live as long
    // as its object.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroying the transform component is not permitted; destroy the object instead");
        return;
    }
    component->MarkDestroyRequested();
    Runtime::Get().componentDestroyQueue_.push_back(component);
}

void DestroyImmediate(GameObject* object) {
    if (!object) return;
    Runtime::Get().DestroyNow(object);
}

void DestroyImmediate(Component* component) {
    if (!component || dynamic_cast<Transform*>(component)) return;
    Runtime::Get().DestroyComponentNow(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Passing a child only earns a warning: the walk still starts at its root, so the entire tree,
    // siblings included, moves to scene 0.
    Transform* root = object->transform()->root();
    if (root != object->transform()) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    }
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->scene_ = 0;
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

}  // namespace engine
