#pragma once
// Single-instance components.
//
// SingleInstance<T> is the rule for a manager that exists once: the first copy to wake becomes the
// instance; a later copy destroys its own object when it wakes and the first one stays. A copy that
// already is the instance keeps itself. The instance reads empty once its object is destroyed, and
// the statics registry empties it between tests.
//
//   class UIManager : public engine::SingleInstance<UIManager> {
//   public:
//       static inline engine::Ref<UIManager>& Instance = instance_;  // the manager's own name for it
//       void Awake() override {
//           if (!ClaimInstance()) return;  // a second copy: its object is on its way out
//           ...
//       }
//   };
//
// A manager with nothing else to do when it wakes keeps the inherited Awake.
//
// Singleton<T> is a single instance that is always there: Instance() is the instance, else the first
// one found in the loaded scenes, else a new object named "<Type> [singleton]" carrying a new instance
// that survives scene loads.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/core/TypeName.h"

namespace engine {

template <typename T>
class SingleInstance : public Component {
public:
    // The instance, or nullptr when none is awake.
    static T* Current() { return instance_.get(); }

    void Awake() override { ClaimInstance(); }

protected:
    // True when this copy is (now) the instance. False for a second copy, whose object has been
    // destroyed (at the end of the frame); its Awake should stop there.
    bool ClaimInstance() {
        T* self = static_cast<T*>(this);
        if (T* current = instance_.get(); current && current != self) {
            Destroy(gameObject());
            return false;
        }
        Set(self);
        return true;
    }

    static void Set(T* instance) {
        static StaticReset reset([] { instance_ = nullptr; });
        instance_ = instance;
    }

    // Constant-initialised, so a manager's alias of it is bound before any code runs.
    static inline constinit Ref<T> instance_{};
};

template <typename T>
class Singleton : public SingleInstance<T> {
public:
    static T* Instance() {
        using Base = SingleInstance<T>;
        if (T* t = Base::instance_.get()) return t;
        if (T* found = FindObjectOfType<T>()) {
            Base::Set(found);
            return found;
        }
        GameObject* go = GameObject::Create(TypeName<T>() + " [singleton]");
        T* made = go->AddComponent<T>();  // wakes at once and claims the instance
        DontDestroyOnLoad(go);
        Base::Set(made);
        return made;
    }
    static bool HasInstance() { return SingleInstance<T>::instance_.get() != nullptr; }
};

}  // namespace engine
