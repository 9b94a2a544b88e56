#pragma once
// The music volume slider: drives the mixers' exposed "MusicVol" parameter in decibels,
// 20 × log10(slider value) (1 gives 0 dB, 0.1 gives −20 dB). The slider's lowest value is above 0.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioMixer;
}

namespace game {

class SetVolume : public engine::Component {
public:
    static constexpr const char* MIXER_EXPOSED_PARAM = "MusicVol";
    static constexpr float VOLUME_MULTIPLIER = 20.0f;

    std::vector<std::shared_ptr<engine::AudioMixer>> mixers;

    void SetLevel(float sliderValue);
};

}  // namespace game
