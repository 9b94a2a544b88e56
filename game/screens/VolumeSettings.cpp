/*
 * Converts between slider positions and mixer decibels, and ties the three sliders to the main
 * mixer while the component is enabled. OnEnable shows the mixer's present levels through Read,
 * then subscribes handlers that send later moves to Apply. OnDisable removes them by owner, so
 * enabling again does not double them.
 */
#include "game/screens/VolumeSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/ui/Slider.h"
#include "game/session/SavedValueBetweenScenes.h"

namespace game {

float VolumeSettings::SliderToDecibels(float value) {
    // Clamped first because log10 of 0 is minus infinity: 0 counts as 0.0001 and gives −80 dB, 0.5
    // gives about −6 dB.
    return 20.0f * std::log10(std::clamp(value, MinSliderValue, 1.0f));
}

float VolumeSettings::DecibelsToSlider(float db) {
    return std::clamp(std::pow(10.0f, db / 20.0f), MinSliderValue, 1.0f);
}

void VolumeSettings::Apply(const char* parameter, float sliderValue) {
    if (const auto& main = engine::AudioMixer::Main()) main->SetFloat(parameter, SliderToDecibels(sliderValue));
}

float VolumeSettings::Read(const char* parameter) {
    // Without a main mixer this stays 0 dB, which shows as a slider at 1.
    float db = 0.0f;
    if (const auto& main = engine::AudioMixer::Main()) main->GetFloat(parameter, db);
    return DecibelsToSlider(db);
}

void VolumeSettings::OnEnable() {
    struct Row {
        engine::Slider* slider;
        const char* parameter;
    };
    for (const Row& row : {Row{masterSlider.get(), SavedValueBetweenScenes::MainMasterParameter},
                           Row{musicSlider.get(), SavedValueBetweenScenes::MainMusicParameter},
                           Row{effectsSlider.get(), SavedValueBetweenScenes::MainEffectsParameter}}) {
        if (!row.slider) continue;
        row.slider->SetRange(MinSliderValue, 1.0f);
        row.slider->SetValueWithoutNotify(Read(row.parameter));
        // The handler outlives row, so it captures copies.
        const char* parameter = row.parameter;
        const bool master = row.slider == masterSlider.get();
        row.slider->onValueChanged.Add(
            [parameter, master](float v) {
                Apply(parameter, v);
                if (master)
                    if (SavedValueBetweenScenes* values = SavedValueBetweenScenes::Instance.get())
                        values->SetMainVolumeSliderValue(v);
            },
            this);
    }
}

void VolumeSettings::OnDisable() {
    for (engine::Slider* s : {masterSlider.get(), musicSlider.get(), effectsSlider.get()})
        if (s) s->onValueChanged.RemoveOwner(this);
}

}  // namespace game
