#pragma once
// The runtime owns every scene object, the facilities (systems) and the frame loop.
// Runtime::Get() is the one instance; Reset() returns it (and every registered static) to a clean state.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class Runtime {
public:
    static Runtime& Get();

    // Runs one frame lasting `dt` real seconds (scaled by the time scale for game time).
    void Tick(float dt);
    // Destroys every object at once, drops all systems and resets every registered static,
    // time and clock. Registered scenes and templates stay.
    void Reset();

    template <typename T, typename... Args>
    T* AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = s.get();
        systemsByType_[std::type_index(typeid(T))] = raw;
        systems_.push_back(std::move(s));
        SortSystems();
        return raw;
    }
    template <typename T>
    T* GetSystem() const {
        auto it = systemsByType_.find(std::type_index(typeid(T)));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // The system of type T, created on first use.
    template <typename T>
    T* GetOrAddSystem() {
        if (T* s = GetSystem<T>()) return s;
        return AddSystem<T>();
    }
    void RemoveSystem(System* s);

    // Objects, in creation order: those not yet destroyed.
    std::vector<GameObject*> objects() const;
    std::vector<GameObject*> RootObjects(int scene) const;
    bool inFrame() const { return inFrame_; }
    bool isResetting() const { return resetting_; }

    // Scenes are builders registered by name. LoadScene takes effect at the end of the frame:
    // every object not kept with DontDestroyOnLoad is destroyed, then the builder runs.
    void RegisterScene(std::string name, std::function<void()> builder);
    void LoadScene(std::string name);
    bool HasScene(std::string_view name) const;
    const std::string& activeSceneName() const { return activeSceneName_; }
    int activeScene() const { return activeScene_; }
    Action<const std::string&> sceneLoaded;

    // Templates: builders registered by name; Instantiate runs the builder and places the result.
    void RegisterTemplate(std::string name, std::function<GameObject*()> builder);
    bool HasTemplate(std::string_view name) const;
    // Forgets a template (a test that registered one for itself leaves the next test as it found it).
    void UnregisterTemplate(std::string_view name);
    GameObject* Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);

    // Deferred lifecycle while building (see BuildScope).
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // Application notifications, sent to every live component.
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();

private:
    friend class GameObject;
    friend class Component;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void Destroy(GameObject*, float);
    friend void DestroyImmediate(GameObject*);
    friend void DestroyImmediate(Component*);
    friend void DontDestroyOnLoad(GameObject*);
    friend void detail::ComponentAdded(GameObject*, Component*);

    Runtime() = default;
    void SortSystems();
    void Register(GameObject* go);
    void OnComponentAdded(GameObject* go, Component* c);
    void Activate(Component* c);
    void Deactivate(Component* c);
    void RunStarts();
    void FlushDestroys();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void DoSceneLoad();
    void CompactLists();
    void Unlist(GameObject* go);
    void Unlist(Component* c);

    // Every object in creation order. A destroyed object's slot reads empty and its memory waits in
    // `destroyed_` until the end of the frame, so walks over these lists, the hierarchy and the
    // components of an object never lose their place or touch freed memory.
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // update order
    std::vector<std::unique_ptr<GameObject>> destroyed_;
    std::vector<Ref<GameObject>> withDestroyedComponents_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> buildComponents_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::pair<double, Ref<GameObject>>> delayedDestroys_;

    std::vector<std::unique_ptr<System>> systems_;
    std::map<std::type_index, System*> systemsByType_;
    std::map<std::string, std::function<void()>, std::less<>> scenes_;
    std::map<std::string, std::function<GameObject*()>, std::less<>> templates_;
    std::string activeSceneName_;
    std::string pendingScene_;
    int activeScene_ = 1;
    int nextSceneHandle_ = 2;
    int buildDepth_ = 0;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
    bool resetting_ = false;
    bool hasPendingNulls_ = false;
};

// Defers Awake/OnEnable of everything created while it lives until the build is done, so builders can
// set fields and poses first (the way authored objects arrive complete).
class BuildScope {
public:
    BuildScope() { Runtime::Get().BeginBuild(); }
    ~BuildScope() { Runtime::Get().EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
