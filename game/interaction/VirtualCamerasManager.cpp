/*
 * Keeps one registered manager and the target the views look at now, and pushes a change of target
 * to the listed cameras at once. Awake registers the instance here and through SetCurrent, and
 * OnDestroy undoes both.
 */
#include "game/interaction/VirtualCamerasManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/interaction/PlayerMove.h"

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
    SetCurrent(this);
    // Until a tank overrides it, every view looks at the default point.
    if (!_currentLookAtPoint) {
        // A target set before Awake ran is kept, not replaced by the default.
        _currentLookAtPoint = defaultLookAtPoint;
        PointAllCamerasAt(defaultLookAtPoint.get());
    }
}

void VirtualCamerasManager::OnDestroy() {
    // A duplicate that destroyed itself in Awake also ends up here; the check keeps it from
    // unregistering the real manager.
    if (g_instance.get() == this) {
        g_instance = nullptr;
        SetCurrent(nullptr);
    }
}

void VirtualCamerasManager::SetLookAtOverride(engine::Transform* newLookAtPoint) {
    _overridenLookAtPoint = newLookAtPoint;
    _currentLookAtPoint = newLookAtPoint;
    PointAllCamerasAt(newLookAtPoint);
}

void VirtualCamerasManager::ClearLookAtOverride() {
    _currentLookAtPoint = defaultLookAtPoint;
    PointAllCamerasAt(defaultLookAtPoint.get());
    for (auto& camera : allCameras) {
        if (!camera) continue;
        // Cameras without a PlayerMove have no pose to restore and only get the new target.
        if (PlayerMove* move = camera->GetComponent<PlayerMove>()) move->Reset();
    }
}

void VirtualCamerasManager::PointAllCamerasAt(engine::Transform* target) {
    for (auto& camera : allCameras)
        if (camera) camera->SetLookAt(target);
}

}  // namespace game
