#pragma once
// The sound options record kept under "OptionsFile": mixer levels in decibels and the master
// slider position, in this order.
#include "engine/storage/Json.h"

namespace game {

struct SavedOptionsData {
    float mainVolumeSettings = 0.0f;     // master mixer "MusicVol"
    float mainVolumeSliderValue = 0.0f;  // master volume slider position
    float musicSettings = 0.0f;          // music mixer "MusicVol"
    float effectsSettings = 0.0f;        // tank-sounds mixer "MusicVol", applied to every effects mixer

    template <class V>
    void Visit(V& v) {
        v("mainVolumeSettings", mainVolumeSettings);
        v("mainVolumeSliderValue", mainVolumeSliderValue);
        v("musicSettings", musicSettings);
        v("effectsSettings", effectsSettings);
    }
};

}  // namespace game
