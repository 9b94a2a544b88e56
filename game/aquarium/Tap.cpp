/*
 * Keeps a tap's particle stream, its sound and the tapWorking flag in step. UseTap picks EnableTap
 * or DisableTap from the flag, and those two set it, so the next call goes the other way. The two
 * layer methods touch only the stream's object and leave the flag and the sound alone.
 */
#include "game/aquarium/Tap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "game/services/AudioManager.h"

namespace game {

namespace {
AudioManager* Audio() { return AudioManager::audioManagerInstance.get(); }
}  // namespace

void Tap::Start() {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void Tap::UseTap() {
    if (tapWorking) {
        DisableTap();
    } else {
        EnableTap(false);
    }
}

void Tap::EnableTap(bool getWaterToBucket) {
    if (engine::ParticleSystem* stream = tapParticleSystem.get()) stream->Play();
    tapWorking = true;
    AudioManager* audio = Audio();
    if (!audio) return;
    if (getWaterToBucket) {
        // DisableTap may have left a fade running on this same source; it is ended first so that
        // it does not carry on under the new sound.
        audio->EndStopSounds();
        audio->PlaySound("GetWaterToBucket", audioSource.get());
    } else {
        audio->PlaySound("TapWater", audioSource.get());
    }
}

void Tap::DisableTap() {
    if (engine::ParticleSystem* stream = tapParticleSystem.get()) stream->Stop();
    tapWorking = false;
    if (AudioManager* audio = Audio()) audio->StopSoundSlowly(audioSource.get(), SoundFadeSpeed);
}

void Tap::SetLayerWhenGetWater() {
    if (engine::ParticleSystem* stream = tapParticleSystem.get())
        stream->gameObject()->SetLayer(engine::LayerMask::NameToLayer("PlayerItems"));
}

void Tap::SetDefaultLayer() {
    if (engine::ParticleSystem* stream = tapParticleSystem.get())
        stream->gameObject()->SetLayer(engine::LayerMask::NameToLayer("Default"));
}

}  // namespace game
