/*
 * Looks up sound records by name and plays them on the manager's own source or on one the caller
 * passes in. The play methods first copy the record's settings to the source, then start the clip.
 * StopSoundSlowly runs a FadeOut coroutine per call and keeps its handle in _fades, where
 * EndStopSounds and ActiveFadeCount find it. MakeGameSounds builds the records but does not
 * install them; the scene puts them into sounds.
 */
#include "game/services/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "game/services/GameSounds.h"

namespace game {

namespace {
// FadeOut treats a volume at or below this as silent and finishes.
constexpr float SilentVolume = 0.01f;
}  // namespace

void AudioManager::Start() {
    // A source assigned beforehand is kept; otherwise one on the same object is used.
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

const Sound* AudioManager::Find(std::string_view name) const {
    auto it = std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.name == name; });
    // The pointer leads into sounds, so it must not be kept across a change to that vector.
    return it == sounds.end() ? nullptr : &*it;
}

const Sound* AudioManager::FindToPlay(std::string_view name, const engine::AudioSource* source) const {
    const Sound* s = Find(name);
    if (!s) {
        engine::Log::Error(engine::Str("Can't find ", name, " clip"));
        return nullptr;
    }
    if (!source) {
        engine::Log::Warning(engine::Str("No audio source to play ", name, " on"));
        return nullptr;
    }
    return s;
}

void AudioManager::PlaySoundOneShotInAudioManager(std::string_view name) {
    const Sound* s = Find(name);
    if (!s || !audioSource) {
        engine::Log::Warning(engine::Str("Can't find ", name, " clip or audio source missing"));
        return;
    }
    audioSource->SetOutputAudioMixerGroup(s->mixerGroup);
    audioSource->SetVolume(s->volume);
    audioSource->PlayOneShot(s->clip);
}

void AudioManager::PlaySoundOneShot(std::string_view name, engine::AudioSource* source) {
    const Sound* s = FindToPlay(name, source);
    if (!s) return;
    source->SetOutputAudioMixerGroup(s->mixerGroup);
    source->SetVolume(s->volume);
    source->PlayOneShot(s->clip);
}

void AudioManager::PlaySound(std::string_view name) {
    const Sound* s = FindToPlay(name, audioSource.get());
    if (!s) return;
    audioSource->SetClip(s->clip);
    audioSource->SetVolume(s->volume);
    audioSource->SetLoop(s->loop);
    audioSource->SetOutputAudioMixerGroup(s->mixerGroup);
    audioSource->PlayOneShot(s->clip);
}

void AudioManager::PlaySound(std::string_view name, engine::AudioSource* source) {
    const Sound* s = FindToPlay(name, source);
    if (!s) return;
    source->SetClip(s->clip);
    source->SetLoop(s->loop);
    source->SetVolume(s->volume);
    source->SetOutputAudioMixerGroup(s->mixerGroup);
    source->Play();
}

void AudioManager::StopSoundSlowly(engine::AudioSource* audioSourceNew, float speedOfMute) {
    engine::AudioSource* source = audioSourceNew ? audioSourceNew : audioSource.get();
    if (!source) return;
    // Finished fades are forgotten here, so the list does not grow with each call.
    std::erase_if(_fades, [this](engine::RoutineHandle h) { return !IsRoutineRunning(h); });
    engine::RoutineHandle handle = StartCoroutine(FadeOut(source, speedOfMute));
    if (handle) _fades.push_back(handle);
}

engine::Routine AudioManager::FadeOut(engine::Ref<engine::AudioSource> source, float speedOfMute) {
    // Tested again after each frame's wait, since the source may be destroyed meanwhile; the fade
    // then just ends.
    while (source) {
        if (source->volume() > SilentVolume) {
            // Scaled by frame time, so the length does not depend on the frame rate: from 0.9 at
            // speed 0.5 it takes about 1.8 seconds. The speed must be above zero, or the volume
            // never falls and the fade runs on.
            source->SetVolume(source->volume() - speedOfMute * engine::Time::deltaTime());
            co_await engine::NextFrame();
            continue;
        }
        // The source is left at volume 0; the play methods set the record's volume again before
        // the next sound.
        source->SetVolume(0.0f);
        source->Stop();
        source->SetClip(nullptr);
        break;
    }
}

void AudioManager::EndStopSounds() {
    // A fade stopped here never reaches its closing steps, so its source is neither stopped nor
    // stripped of its clip.
    for (engine::RoutineHandle h : _fades) StopCoroutine(h);
    _fades.clear();
}

int AudioManager::ActiveFadeCount() const {
    // Counted rather than taken from the list's size, because finished handles stay in it until
    // the next StopSoundSlowly.
    return static_cast<int>(std::count_if(_fades.begin(), _fades.end(), [this](engine::RoutineHandle h) { return IsRoutineRunning(h); }));
}

std::vector<Sound> AudioManager::MakeGameSounds() {
    const auto& mixer = engine::AudioMixer::Main();
    // Without a main mixer both groups are null, and the records are still made.
    auto sfx = mixer ? mixer->FindGroup("SFX") : nullptr;
    auto music = mixer ? mixer->FindGroup("Music") : nullptr;
    std::vector<Sound> out;
    GameSounds::Register();
    for (const std::string& name : engine::Synth::Names()) {
        Sound s;
        s.name = name;
        s.clip = engine::Synth::Make(name);
        s.loop = engine::Synth::IsLoop(name);
        // Searching back from position 0 can match only at the start, so this tests for a "Music"
        // prefix; a name with the word further in goes to SFX.
        const bool isMusic = name.rfind("Music", 0) == 0;
        s.mixerGroup = isMusic ? music : sfx;
        s.volume = isMusic ? 0.6f : (name == "AquariumAmbient" ? 0.35f : 0.9f);
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace game
