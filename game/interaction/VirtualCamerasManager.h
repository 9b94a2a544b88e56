#pragma once
// Points every view of the room at the active tank. A tank controller with a look-at point of its
// own sets it as the override when it is enabled and clears it when disabled; clearing brings every
// view back to the default point and every orbiting camera (PlayerMove) back to its initial pose.
// One per scene: a second one destroys itself (the component only).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/session/CameraLookAt.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class VirtualCamerasManager : public CameraLookAt {
public:
    engine::Ref<engine::Transform> defaultLookAtPoint;
    // The views it steers.
    std::vector<engine::Ref<engine::VirtualCamera>> allCameras;

    // The scene's manager, or nullptr.
    static VirtualCamerasManager* Get();
    engine::Transform* OverridenLookAtPoint() const { return _overridenLookAtPoint.get(); }
    // What the views look at now: the override after SetLookAtOverride, the default after
    // ClearLookAtOverride.
    engine::Transform* CurrentLookAtPoint() const { return _currentLookAtPoint.get(); }

    void SetLookAtOverride(engine::Transform* newLookAtPoint) override;
    void ClearLookAtOverride() override;

    void Awake() override;
    void OnDestroy() override;

private:
    void PointAllCamerasAt(engine::Transform* target);

    engine::Ref<engine::Transform> _overridenLookAtPoint;
    engine::Ref<engine::Transform> _currentLookAtPoint;
};

}  // namespace game
