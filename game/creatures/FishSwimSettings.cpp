/*
 * Fits a spawner to its tank: Apply writes a swim box shrunk from the water's measurements and
 * fixed probe and damping values, AvoidanceMask picks the layers the probes can hit, and
 * AddSurfaceCeiling builds the trigger above the water.
 */
#include "game/creatures/FishSwimSettings.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "game/creatures/FishTemplates.h"
#include "game/creatures/SchoolController.h"

namespace game {

void FishSwimSettings::Apply(SchoolController& spawner, float width, float depth, float swimHeight) {
    // Waypoints are drawn up to half of each measure either side of the spawner, so the floors
    // keep the box from turning negative. A width of 0.6 gives 0.44; 0.2 would give 0.04 and is
    // raised to 0.06.
    spawner._spawnSphereDimensions =
        engine::Vector3(std::max(width - 2.0f * SideClearance, 0.06f), std::max(swimHeight - HeightTrim, 0.02f),
                        std::max(depth - 2.0f * FrontBackClearance, 0.04f));
    spawner._waypointDistance = 0.04f;
    spawner._minDamping = 1.0f;
    spawner._maxDamping = 2.0f;
    spawner._avoidance = true;
    spawner._avoidDistance = 0.04f;
    spawner._stopDistance = 0.04f;
    spawner._avoidAngle = 0.5f;
    // Short probes need a strong turn to clear an obstacle before the fish reaches it.
    spawner._avoidSpeed = 600.0f;
    spawner._avoidanceMask = AvoidanceMask();
}

uint32_t FishSwimSettings::AvoidanceMask() {
    using engine::LayerMask;
    return LayerMask::Everything & ~LayerMask::Bit(engine::Layer::IgnoreRaycast) &
           ~LayerMask::Bit(FishTemplates::FishLayer) & ~LayerMask::Bit(engine::Layer::UI);
}

engine::GameObject* FishSwimSettings::AddSurfaceCeiling(engine::Transform* waterSurface, float width, float depth) {
    engine::GameObject* ceiling = engine::GameObject::Create("FishCeiling", waterSurface);
    ceiling->SetLayer(CeilingLayer);
    // Lifted by half its thickness, so the underside lies level with the surface.
    ceiling->transform()->SetLocalPosition(engine::Vector3(0.0f, CeilingThickness * 0.5f, 0.0f));
    auto* box = ceiling->AddComponent<engine::BoxCollider>(engine::Vector3(width, CeilingThickness, depth));
    box->SetIsTrigger(true);
    return ceiling;
}

}  // namespace game
