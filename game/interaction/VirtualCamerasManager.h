#pragma once
// Points every view of the room at the active tank. Only the look-at override that the tank
// controller uses lives here so far; the camera work adds the virtual cameras it steers (allCameras)
// and puts cameras carrying a PlayerMove back to their initial pose when the override is cleared.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class VirtualCamerasManager : public engine::Component {
public:
    engine::Ref<engine::Transform> defaultLookAtPoint;

    // The scene's manager, or nullptr.
    static VirtualCamerasManager* Get();
    engine::Transform* OverridenLookAtPoint() const { return _overridenLookAtPoint.get(); }
    // What the views look at now: the override after SetLookAtOverride, the default after
    // ClearLookAtOverride.
    engine::Transform* CurrentLookAtPoint() const { return _currentLookAtPoint.get(); }

    void SetLookAtOverride(engine::Transform* newLookAtPoint);
    void ClearLookAtOverride();

    // A second manager destroys itself (the component only).
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Transform> _overridenLookAtPoint;
    engine::Ref<engine::Transform> _currentLookAtPoint;
};

}  // namespace game
