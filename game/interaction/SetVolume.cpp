/*
 * Converts a linear slider value to decibels for each assigned mixer; 0.5 gives about −6 dB.
 */
#include "game/interaction/SetVolume.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace game {

void SetVolume::SetLevel(float sliderValue) {
    const float db = VOLUME_MULTIPLIER * std::log10(sliderValue);
    for (const auto& mixer : mixers) {
        if (mixer) mixer->SetFloat(MIXER_EXPOSED_PARAM, db);
    }
}

}  // namespace game
