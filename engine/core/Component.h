#pragma once
// Components: the game's logic, attached to GameObjects and owned by them.
//
// Lifecycle, in the order the runtime calls it:
//  - Awake: once, when the component is added to an object that is active in the hierarchy, or when
//    its object first becomes active. Inside a template or scene build (BuildScope) Awake waits until
//    the build has finished and the object has its pose and fields.
//  - OnEnable / OnDisable: whenever the component becomes live (enabled and its object active in the
//    hierarchy) or stops being live. OnEnable follows Awake directly.
//  - Start: once, before the first Update, in the frame after the component first became live (or the
//    same frame if it became live before that frame's Start phase).
//  - FixedUpdate (per fixed step), Update, LateUpdate: every frame while live.
//  - OnDestroy: when the component or its object is destroyed (Destroy takes effect at the end of the
//    frame; DestroyImmediate at once). OnDisable comes first if it was live.
// Deactivating an object stops all routines and delayed calls of its components. Disabling a
// component alone stops neither (routines are the object's business).
//
// Changing the scene from inside a callback:
//  - Creating objects and adding components is fine.
//  - Destroy and DestroyImmediate are both safe in any callback. DestroyImmediate runs OnDisable and
//    OnDestroy at once and every handle to what it destroyed reads empty at once; it never makes the
//    runtime skip or repeat another component's callback in the walk under way. The runtime's lists
//    close their gaps, and destroyed objects are freed, only at the end of the frame.
//  - SetParent is safe in any callback: a walk over the hierarchy (activation, deactivation) follows
//    the tree as it is when it reaches each child. While an object's destruction is running, nothing
//    can be moved into or out of its subtree: such a SetParent is refused with a warning.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awake and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    bool CompareTag(std::string_view tag) const;

    // Lifecycle hooks (see the header comment).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Routines (see Routine.h). The component owns what it starts. Starting one on a component of an
    // inactive object logs an error, destroys the routine unrun and returns an empty handle. A routine
    // that returns a value can be started too; its value is dropped.
    template <typename T>
    RoutineHandle StartCoroutine(RoutineOf<T> routine) {
        return StartRoutine(std::move(routine).TakeFrame());
    }
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    bool IsRoutineRunning(RoutineHandle handle) const;
    size_t RunningRoutineCount() const;

    // Messages by name: SendMessage on the object and Invoke call what was registered here.
    void RegisterMessage(std::string name, std::function<void()> handler);
    bool HasMessage(std::string_view name) const;
    bool CallMessage(std::string_view name);

    // Delayed calls by name (scaled time). The name must be registered with RegisterMessage.
    void Invoke(std::string_view name, float seconds);
    void InvokeRepeating(std::string_view name, float seconds, float repeatRate);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const { return !invokes_.empty(); }

private:
    friend class GameObject;
    friend class Runtime;

    struct RoutineSlot {
        uint64_t id;
        detail::RoutineFrame frame;
        bool running = false;  // inside resume right now
        bool stopped = false;  // stop asked while running: destroy after it yields
    };
    struct InvokeEntry {
        std::string name;
        double due;
        float repeat;  // <= 0: once
    };

    RoutineHandle StartRoutine(detail::RoutineFrame frame);
    // Runtime internals.
    void ResumeRoutines();
    void RunInvokes();
    void KillRoutines();
    bool ResumeSlot(size_t index);
    void EndSlot(RoutineSlot& slot);
    static bool WaitOver(const RoutineWait& w);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool isTransform_ = false;
    static constexpr size_t kUnlisted = static_cast<size_t>(-1);
    size_t updateIndex_ = kUnlisted;  // its slot in the runtime's update list
    std::vector<RoutineSlot> routines_;
    std::vector<InvokeEntry> invokes_;
    std::vector<std::pair<std::string, std::function<void()>>> messages_;
};

}  // namespace engine
