#pragma once
// Single-instance component base: Instance() is the cached instance, else the first one found in the
// loaded scenes, else a new object named "<Type> [singleton]" carrying a new instance that survives
// scene loads.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/core/TypeName.h"

namespace engine {

template <typename T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (T* t = cached().get()) return t;
        if (T* found = FindObjectOfType<T>()) {
            cached() = found;
            return found;
        }
        GameObject* go = GameObject::Create(TypeName<T>() + " [singleton]");
        T* made = go->AddComponent<T>();
        DontDestroyOnLoad(go);
        cached() = made;
        return made;
    }
    static bool HasInstance() { return cached().get() != nullptr; }

private:
    static Ref<T>& cached() {
        static Ref<T> ref;
        static StaticReset reset([] { ref = nullptr; });
        return ref;
    }
};

}  // namespace engine
