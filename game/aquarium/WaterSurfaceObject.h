#pragma once
// An object that floats on the water (GrabItem::isSurfaceItem): the flags the contents tracker
// reads. Nothing moves it to the surface: StartGoingToSurface only logs.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

class SetCameraToPosition;

class WaterSurfaceObject : public engine::Component {
public:
    float highToStopModificator = 0.0f;
    float extraHighModificator = 0.0f;
    bool canGoToWaterSurface = false;
    engine::Ref<game::SetCameraToPosition> currentSetCameraToPosition;
    engine::Ref<engine::Rigidbody> rb;

    // The surface test is switched off in this game: it only logs.
    void StartGoingToSurface();
    bool CheckWaterIsGoingToWaterSurface() const { return canGoToWaterSurface; }
    void PickUpItem() {}
};

}  // namespace game
