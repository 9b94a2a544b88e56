/*
 * Steps an index through the playlist and plays the clip it lands on. Start begins the first song,
 * and Update moves on once the source has stopped. Without an audio source or songs nothing plays.
 */
#include "game/interaction/MusicPlay.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void MusicPlay::Awake() {
    musicAudioSource = GetComponent<engine::AudioSource>();
    if (!musicAudioSource) engine::Log::Error("Can't find AudioSourceComponent");
}

void MusicPlay::Start() { PlayNextSong(); }

void MusicPlay::Update() {
    // Clearing canPlayMusic lets the current song finish; it only keeps the next from starting.
    if (canPlayMusic && musicAudioSource && !musicAudioSource->isPlaying()) PlayNextSong();
}

void MusicPlay::PlayNextSong() {
    if (musicPlaylist.empty() || !musicAudioSource) return;
    // From -1 the first index is 0, and any lower start is also raised to 0. With three songs, 2
    // becomes 3 and wraps to 0.
    numberOfCurrentSong = std::max(numberOfCurrentSong + 1, 0);
    // Past the last song the playlist starts over.
    if (numberOfCurrentSong >= static_cast<int>(musicPlaylist.size())) numberOfCurrentSong = 0;
    const size_t i = static_cast<size_t>(numberOfCurrentSong);
    musicAudioSource->SetClip(musicPlaylist[i]);
    // A song without an entry in the volume list plays at full volume.
    musicAudioSource->SetVolume(i < musicVolumeList.size() ? musicVolumeList[i] : 1.0f);
    musicAudioSource->Play();
}

}  // namespace game
