#pragma once
// Background music: the playlist played song after song from scene start. After the last song the
// list starts again from the first.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class MusicPlay : public engine::Component {
public:
    engine::Ref<engine::AudioSource> musicAudioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> musicPlaylist;
    std::vector<float> musicVolumeList;  // one per song, same order
    // Index of the last started song; the first song played is the one after it.
    int numberOfCurrentSong = -1;
    bool canPlayMusic = true;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PlayNextSong();
};

}  // namespace game
