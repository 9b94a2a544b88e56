#pragma once
// The lamp's power slider in the inspector: shows the inspected lamp's intensity when it is shown
// (and when another lamp is inspected), and sets the intensity as the slider moves.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
class Slider;
}  // namespace engine

namespace game {

class SetLightPower : public engine::Component {
public:
    engine::Ref<engine::Light> currentLight;
    engine::Ref<engine::Slider> slider;

    // The lamp's intensity := the slider's value.
    void ChangeLightPower();

    void OnEnable() override;
    void OnDisable() override;

private:
    void FollowInspectedLamp();
};

}  // namespace game
