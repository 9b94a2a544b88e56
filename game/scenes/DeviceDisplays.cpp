/*
 * In LateUpdate, after the frame's ordinary updates, copies device and water state into what is
 * drawn.
 */
#include "game/scenes/DeviceDisplays.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "game/aquarium/HeaterManager.h"
#include "game/aquarium/ThermometerManager.h"

namespace game {

float ThermometerColumn::ShownHeight() const {
    if (!thermometer) return 0.0f;
    const float t = (static_cast<float>(thermometer->currentTemperature) - ScaleMin) / (ScaleMax - ScaleMin);
    // At 25 degrees t is 0.5, so half the length shows; below the scale 2% remains.
    return fullHeight * std::clamp(t, 0.02f, 1.0f);
}

void ThermometerColumn::LateUpdate() {
    if (!column) return;
    const float h = ShownHeight();
    engine::Vector3 s = column->localScale();
    // The small floor keeps the scale above zero without a thermometer.
    column->SetLocalScale({s.x, std::max(h, 1e-4f), s.z});
    engine::Vector3 p = column->localPosition();
    // Scaling works from the centre, so half the height is added to hold the foot at baseY.
    column->SetLocalPosition({p.x, baseY + h * 0.5f, p.z});
}

void HeaterPilotLight::LateUpdate() {
    if (!heater || !light) return;
    const bool on = heater->canGiveTemperature;
    light->propertyBlock().SetColor("_EmissionColor", on ? engine::Color(1.0f, 0.42f, 0.12f, 1) : engine::Color(0.08f, 0.02f, 0.01f, 1));
}

void BubblesToSurface::LateUpdate() {
    if (bubbles && surface) bubbles->main().surfaceY = surface->position().y;
}

}  // namespace game
