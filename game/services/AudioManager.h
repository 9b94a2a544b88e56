#pragma once
// Plays the game's short sounds by name: on the manager's own source (interface sounds) or on a
// scene object's source (so the sound comes from that object). Looping sounds can be faded out.
// One manager per scene, reached through audioManagerInstance; a second one destroys its own object.
//
// Lookup takes the first record whose name equals the requested one exactly. A missing name never
// interrupts the caller: it logs "Can't find <name> clip" (an error), or, for
// PlaySoundOneShotInAudioManager, the warning "Can't find <name> clip or audio source missing".
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/services/Sound.h"

namespace game {

class AudioManager : public engine::SingleInstance<AudioManager> {
public:
    std::vector<Sound> sounds;
    engine::Ref<engine::AudioSource> audioSource;
    static inline engine::Ref<AudioManager>& audioManagerInstance = instance_;

    void Start() override;

    // One-shot on the manager's own source, with the record's mixer group and volume.
    void PlaySoundOneShotInAudioManager(std::string_view name);
    // One-shot on the caller's source, with the record's mixer group and volume.
    void PlaySoundOneShot(std::string_view name, engine::AudioSource* source);
    // Sets clip, volume, loop and group on the manager's own source and plays the clip one-shot.
    void PlaySound(std::string_view name);
    // Sets clip, loop, volume and group on the caller's source and starts it (a looping record keeps
    // playing until stopped).
    void PlaySound(std::string_view name, engine::AudioSource* source);
    // Fades a source out by speedOfMute volume per second, then stops it and clears its clip. With no
    // source, the manager's own.
    void StopSoundSlowly(engine::AudioSource* audioSourceNew, float speedOfMute);
    // Stops every fade in progress; volumes stay where they are.
    void EndStopSounds();
    int ActiveFadeCount() const;

    const Sound* Find(std::string_view name) const;
    // The record to play on `source`, or nullptr after logging what is missing.
    const Sound* FindToPlay(std::string_view name, const engine::AudioSource* source) const;

    // A record for every game sound the synthesiser makes, routed to the main mixer's SFX group
    // (music to Music), for scenes to put into `sounds`.
    static std::vector<Sound> MakeGameSounds();

private:
    engine::Routine FadeOut(engine::Ref<engine::AudioSource> source, float speedOfMute);
    std::vector<engine::RoutineHandle> _fades;
};

}  // namespace game
