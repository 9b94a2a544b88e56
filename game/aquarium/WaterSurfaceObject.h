#pragma once
// An object that floats on the water (GrabItem::isSurfaceItem). Once it has touched a tank's water
// surface volume (a collider tagged "FeedFish") it rises straight up at 0.4 units per second while
// it is below its floating line, and falls back with gravity when it is more than 0.01 above it, so
// it hovers at the surface. Its floating line is the tank's water height + the tank's
// surfaceItemValueChange + extraHighModificator + highToStopModificator × its holder's x scale.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

class TankController;

class WaterSurfaceObject : public engine::Component {
public:
    float highToStopModificator = 0.0f;
    float extraHighModificator = 0.0f;
    bool canGoToWaterSurface = false;
    engine::Ref<game::TankController> currentSetCameraToPosition;
    engine::Ref<engine::Rigidbody> rb;

    static constexpr float RiseSpeed = 0.4f;
    static constexpr float HoverBand = 0.01f;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    // The height the object floats at in its tank (0 without one).
    float FloatingLine() const;

    // The surface test is switched off in this game: it only logs.
    void StartGoingToSurface();
    bool CheckWaterIsGoingToWaterSurface() const { return canGoToWaterSurface; }
    void PickUpItem() {}
};

}  // namespace game
