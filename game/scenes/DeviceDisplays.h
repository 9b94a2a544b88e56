#pragma once
// What the devices and the tank show: the thermometer's liquid column follows its reading, the
// heater's pilot light glows while it heats, bubbles burst where the water surface is.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ThermometerManager;
class HeaterManager;

class ThermometerColumn : public engine::Component {
public:
    static constexpr float ScaleMin = 10.0f;  // degrees at the bottom and top of the printed scale
    static constexpr float ScaleMax = 40.0f;

    engine::Ref<game::ThermometerManager> thermometer;
    engine::Ref<engine::Transform> column;  // grows up from its base
    float fullHeight = 0.0f;                // column length at ScaleMax
    float baseY = 0.0f;                     // local y of the scale's ScaleMin mark

    void LateUpdate() override;
    float ShownHeight() const;
};

class HeaterPilotLight : public engine::Component {
public:
    engine::Ref<game::HeaterManager> heater;
    engine::Ref<engine::MeshRenderer> light;

    void LateUpdate() override;
};

// Keeps a bubble stream's bursting height on the tank's water surface, wherever the tank stands.
class BubblesToSurface : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> bubbles;
    engine::Ref<engine::Transform> surface;

    void LateUpdate() override;
};

}  // namespace game
