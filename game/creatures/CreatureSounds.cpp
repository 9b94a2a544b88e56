/*
 * Forwards each request to the AudioManager instance; the three functions differ only in which
 * manager method they reach.
 */
#include "game/creatures/CreatureSounds.h"

#include "game/services/AudioManager.h"

namespace game {

void CreatureSounds::PlayOneShotInManager(std::string_view name) {
    // The instance is looked up again on every call, so no manager pointer is kept between sounds.
    if (AudioManager* manager = AudioManager::audioManagerInstance.get()) manager->PlaySoundOneShotInAudioManager(name);
}

void CreatureSounds::PlaySound(std::string_view name) {
    if (AudioManager* manager = AudioManager::audioManagerInstance.get()) manager->PlaySound(name);
}

void CreatureSounds::PlayOneShot(std::string_view name, engine::AudioSource* source) {
    if (AudioManager* manager = AudioManager::audioManagerInstance.get()) manager->PlaySoundOneShot(name, source);
}

}  // namespace game
