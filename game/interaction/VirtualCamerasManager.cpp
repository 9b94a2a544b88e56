#include "game/interaction/VirtualCamerasManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"

namespace game {

namespace {
engine::Ref<VirtualCamerasManager> g_instance;
engine::StaticReset g_reset([] { g_instance = nullptr; });
}  // namespace

VirtualCamerasManager* VirtualCamerasManager::Get() { return g_instance.get(); }

void VirtualCamerasManager::Awake() {
    if (g_instance && g_instance.get() != this) {
        engine::Destroy(this);
        return;
    }
    g_instance = this;
    _currentLookAtPoint = defaultLookAtPoint;
}

void VirtualCamerasManager::OnDestroy() {
    if (g_instance.get() == this) g_instance = nullptr;
}

void VirtualCamerasManager::SetLookAtOverride(engine::Transform* newLookAtPoint) {
    _overridenLookAtPoint = newLookAtPoint;
    _currentLookAtPoint = newLookAtPoint;
}

void VirtualCamerasManager::ClearLookAtOverride() { _currentLookAtPoint = defaultLookAtPoint; }

}  // namespace game
