#pragma once
// One named sound record of the audio manager: the key callers use (exact, case-sensitive), the
// clip, its volume, loop flag and mixer group.
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

namespace game {

class Sound {
public:
    std::string name;
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1.0f;  // 0..1
    bool loop = false;
    std::shared_ptr<engine::AudioMixerGroup> mixerGroup;
    // Kept with the record; the playing operations do not use them.
    bool playInAudioManager = false;
    engine::Ref<engine::AudioSource> source;
};

}  // namespace game
