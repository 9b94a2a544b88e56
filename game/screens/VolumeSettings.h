#pragma once
// The three volume sliders of the settings screen: master, music and sound effects. A slider moves
// its level at once (20 × log10 of its position, in decibels: 1 is full volume, 0.1 is −20 dB); the
// levels are stored when the settings screen closes. Shown again, the sliders read the levels back.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

namespace game {

class VolumeSettings : public engine::Component {
public:
    static constexpr float MinSliderValue = 0.0001f;  // −80 dB: silent, and log10 stays finite

    engine::Ref<engine::Slider> masterSlider;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> effectsSlider;

    void OnEnable() override;
    void OnDisable() override;

    static float SliderToDecibels(float value);
    static float DecibelsToSlider(float db);
    // Sets a role's level ("MasterVol", "MusicVol", "SFXVol" of the main mixer) from a slider position.
    static void Apply(const char* parameter, float sliderValue);
    static float Read(const char* parameter);
};

}  // namespace game
