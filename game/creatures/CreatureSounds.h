#pragma once
// The named sounds the creatures play, through the scene's audio manager. Without a manager in the
// scene nothing plays.
#include <string_view>

namespace engine {
class AudioSource;
}

namespace game {

struct CreatureSounds {
    // One-shot on the manager's own source ("GiveFood", "HitBackground").
    static void PlayOneShotInManager(std::string_view name);
    // Clip set and played on the manager's own source ("WaterSplash" of a new fish).
    static void PlaySound(std::string_view name);
    // One-shot from an object's own source ("AttackOnFish" of a predator).
    static void PlayOneShot(std::string_view name, engine::AudioSource* source);
};

}  // namespace game
