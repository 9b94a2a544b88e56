#include "game/creatures/CreatureSounds.h"

// PENDING(audio): forwards to the scene's AudioManager once the audio facility is in the tree.
namespace game {

void CreatureSounds::PlayOneShotInManager(std::string_view) {}
void CreatureSounds::PlaySound(std::string_view) {}
void CreatureSounds::PlayOneShot(std::string_view, engine::AudioSource*) {}

}  // namespace game
