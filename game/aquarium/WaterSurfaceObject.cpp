/*
 * Makes an object hover at a tank's water line by switching how it moves. OnTriggerEnter records
 * the tank, and Update does nothing until one is recorded; afterwards it compares the object's
 * height with FloatingLine and either lifts the object or hands it back to gravity.
 */
#include "game/aquarium/WaterSurfaceObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/aquarium/TankController.h"

namespace game {

void WaterSurfaceObject::StartGoingToSurface() { engine::Log::Error("Surface test disabled"); }

void WaterSurfaceObject::Awake() {
    if (!rb) rb = GetComponent<engine::Rigidbody>();
}

void WaterSurfaceObject::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("FeedFish")) return;
    TankController* tank = other->gameObject()->GetComponentInParent<TankController>(true);
    if (!tank) return;
    currentSetCameraToPosition = tank;
    canGoToWaterSurface = true;
}

float WaterSurfaceObject::FloatingLine() const {
    const TankController* tank = currentSetCameraToPosition.get();
    if (!tank) return 0.0f;
    // Without a parent the scale counts as 1, so highToStopModificator is added whole.
    const engine::Transform* holder = transform()->parent();
    const float holderScale = holder ? holder->localScale().x : 1.0f;
    return tank->GetTopOfWaterYValue() + tank->GetParts().surfaceItemValueChange + extraHighModificator +
           highToStopModificator * holderScale;
}

void WaterSurfaceObject::Update() {
    if (!canGoToWaterSurface || !currentSetCameraToPosition) return;
    const float top = FloatingLine();
    engine::Transform* t = transform();
    const float y = t->position().y;
    engine::Rigidbody* body = rb.get();
    // From top up to top + 0.01 neither branch acts. A frame shorter than 0.025 s lifts less than
    // 0.01, so the rise ends inside this band instead of setting off a fall.
    if (y < top) {
        // Gravity is turned off as a rise begins, or it would pull against the lift below.
        if (body && body->useGravity()) {
            body->SetUseGravity(false);
            body->SetIsKinematic(false);
        }
        t->SetPosition(t->position() + engine::Vector3(0.0f, engine::Time::deltaTime() * RiseSpeed, 0.0f));
    } else if (y > top + HoverBand && body && !body->useGravity()) {
        body->SetUseGravity(true);
        body->SetIsKinematic(false);
    }
}

}  // namespace game
