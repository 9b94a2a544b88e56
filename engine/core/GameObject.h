#pragma once
// A scene object: name, tag, layer, active flag, a Transform and the components it owns.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Runtime;
class GameObject;
void DontDestroyOnLoad(GameObject* object);

class GameObject : public Object {
public:
    // Creates an active object in the active scene (or under `parent`).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        layer_ = (layer >= 0 && layer < 32) ? layer : 0;
        ++layerChanges_;
    }
    // Counts SetLayer calls of every object, so indexes by layer notice a change without asking each.
    static uint64_t layerChanges() { return layerChanges_; }
    // Sets the layer of this object and everything below it.
    void SetLayerRecursively(int layer);

    Transform* transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Scene handle: the scene it belongs to; 0 for objects that survive scene loads.
    int scene() const { return scene_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the handler registered under `name` on every component of this (active) object.
    // Returns true if some component handled it; no receiver is fine.
    bool SendMessage(std::string_view name);
    // The same on this object and every active object below it.
    void BroadcastMessage(std::string_view name);

    // Active objects only, like a player would see them.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Runtime;
    friend class Transform;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject*);
    GameObject(std::string name);

    void AttachComponent(std::unique_ptr<Component> c);
    // Recomputes activeInHierarchy for this subtree and runs Awake/OnEnable/OnDisable as needed.
    void RefreshActive(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    size_t listIndex_ = 0;   // its slot in the runtime's object list
    bool dying_ = false;     // its destruction is under way (callbacks running)
    static inline uint64_t layerChanges_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    int scene_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroy at the end of the frame; DestroyImmediate at once: callbacks run and handles read empty
// right away, while the memory and the list slots are given back at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
void Destroy(GameObject* object, float delaySeconds);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Keeps an object (made a root) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

// ---- templates ----

namespace detail {
void ComponentAdded(GameObject* go, Component* c);
std::vector<GameObject*> AllObjects();
}  // namespace detail

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    detail::ComponentAdded(this, raw);
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children()) {
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    auto mine = GetComponents<T>();
    out.insert(out.end(), mine.begin(), mine.end());
    for (Transform* child : transform_->children()) {
        auto sub = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

// Every component of type T in loaded scenes (active objects only unless asked).
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* go : detail::AllObjects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (auto& c : go->components()) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                if (!c->IsDestroyRequested()) out.push_back(t);
            }
        }
    }
    return out;
}

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* go : detail::AllObjects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (auto& c : go->components()) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                if (!c->IsDestroyRequested()) return t;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
